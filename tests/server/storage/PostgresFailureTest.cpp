// A failing statement must not carry what it was given into the log: PostgreSQL's message,
// DETAIL and CONTEXT quote the values (here a document with an e-mail), the StorageError text
// keeps only the SQLSTATE.

#include <gtest/gtest.h>

#include "server/storage/Storage.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend {
namespace {

TEST(PostgresFailureTest, StoreErrorsCarryTheStateNotTheValues) {
    const auto store = testing::TestStore::Create(testing::StoreKind::Postgres);
    if (!store) {
        GTEST_SKIP() << "no PostgreSQL cluster (the server_postgres_suite test runs these)";
    }
    const auto storage = store->Open();
    // Past the checks a save goes through: not JSON for the store.
    SaveRequest save;
    save.Uid = "u1";
    save.Text = R"({"System":{"Email":"secret.person@example.org","PlayerName":)";
    save.Sequence = 1;
    try {
        storage->SaveDocument(save);
        FAIL() << "the store took text that is not JSON";
    } catch (const StorageError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("SQLSTATE 22P02"), std::string::npos) << text;
        for (const char* leak :
             {"secret.person", "example.org", "PlayerName", "DETAIL", "CONTEXT"}) {
            EXPECT_EQ(text.find(leak), std::string::npos) << text;
        }
    }
    EXPECT_FALSE(storage->LoadDocument("u1"));
}

}  // namespace
}  // namespace deepvein::backend
