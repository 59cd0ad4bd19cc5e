/*
 * Runs each test of a suite once on SQLite and once on PostgreSQL, by making the store kind the
 * test's parameter and building a new store in SetUp before the test body.
 */
#pragma once

// Base of the tests that run once per store: the fresh store, skipping where it is unavailable.

#include <gtest/gtest.h>

#include "tests/server/support/TestStore.h"

namespace deepvein::backend::testing {

class StoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        _store = TestStore::Create(GetParam());
        // The skip returns from SetUp and keeps the test body from running, so a body can use
        // _store without a null check.
        if (!_store) {
            GTEST_SKIP() << "no PostgreSQL cluster (the server_postgres_suite test runs these)";
        }
    }

    std::unique_ptr<TestStore> _store;
};

inline std::string StoreParamName(const ::testing::TestParamInfo<StoreKind>& info) {
    return StoreName(info.param);
}

}  // namespace deepvein::backend::testing

// Full qualification lets a suite in another namespace use this.
#define DEEPVEIN_ON_EVERY_STORE(suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(Stores, suite,                                                        \
                             ::testing::Values(::deepvein::backend::testing::StoreKind::Sqlite,    \
                                               ::deepvein::backend::testing::StoreKind::Postgres), \
                             ::deepvein::backend::testing::StoreParamName)
