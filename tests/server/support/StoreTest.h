#pragma once

// Base of the tests that run once per store: the fresh store, skipping where it is unavailable.

#include <gtest/gtest.h>

#include "tests/server/support/TestStore.h"

namespace deepvein::server::testing {

class StoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store_ = TestStore::Create(GetParam());
        if (!store_) {
            GTEST_SKIP() << "no PostgreSQL cluster (the server_postgres_suite test runs these)";
        }
    }

    std::unique_ptr<TestStore> store_;
};

inline std::string StoreParamName(const ::testing::TestParamInfo<StoreKind>& info) {
    return StoreName(info.param);
}

}  // namespace deepvein::server::testing

#define DEEPVEIN_ON_EVERY_STORE(suite)                                                            \
    INSTANTIATE_TEST_SUITE_P(Stores, suite,                                                       \
                             ::testing::Values(::deepvein::server::testing::StoreKind::Sqlite,    \
                                               ::deepvein::server::testing::StoreKind::Postgres), \
                             ::deepvein::server::testing::StoreParamName)
