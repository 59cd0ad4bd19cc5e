#include <gtest/gtest.h>

#include "server/documents/DocumentService.h"
#include "server/leaderboard/LeaderboardIndex.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend {
namespace {

// Until the leaderboards are loaded a query is refused, never answered from what little the
// index holds: with a retry hint, as JSON.
TEST(DocumentServiceTest, QueriesWaitForTheLoadedLeaderboards) {
    const auto store = testing::TestStore::Create(testing::StoreKind::Sqlite);
    const auto storage = store->Open();
    LeaderboardIndex index;
    const ServerClock clock;
    DocumentService documents(*storage, index, clock);
    LeaderboardEntry early;  // a save that came in during the start
    early.Uid = "early";
    early.Sequence = 1;
    index.Upsert(early);

    HttpRequest query;
    query.Body = R"({"where":{"System.Ban":false},"orderBy":["Statistic.Taps"],"limit":10})";
    const HttpResponse starting = documents.Query("early", query);
    EXPECT_EQ(starting.Status, 503);
    EXPECT_TRUE(nlohmann::json::parse(starting.Body).contains("error")) << starting.Body;
    ASSERT_EQ(starting.Headers.size(), 1u);
    EXPECT_EQ(starting.Headers[0].first, "Retry-After");

    index.Load({});
    const HttpResponse ready = documents.Query("early", query);
    EXPECT_EQ(ready.Status, 200);
    EXPECT_EQ(nlohmann::json::parse(ready.Body)["own"]["rank"], 1);
}

}  // namespace
}  // namespace deepvein::backend
