// What a save is checked for beyond its schema, end to end on each store: the sequence's limit,
// a clock a real save can hold, the replaced document kept when it fails today's check, and
// progress beyond the game's balance stored but flagged for the operators' review.

#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "server/admin/AdminCommand.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/StoreTest.h"
#include "tests/server/support/TestServer.h"

namespace deepvein::backend {
namespace {

using testing::MakeDocument;
using testing::StoreTest;
using testing::TestServer;

// Whole seconds, the unit of LocalTime, so adding 3600 means an hour.
std::int64_t Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

nlohmann::json WithClock(std::int64_t localTime) {
    auto document = MakeDocument("Ann", "ann@b.org");
    document["System"]["LocalTime"] = localTime;
    return document;
}

// Runs one operator command and returns its output. The expected exit code is 0 for success; the
// tests below also see 1 when the thing named is not there and 2 when the command itself is
// malformed.
std::string Admin(Storage& storage, std::vector<std::string> args, int expected = 0) {
    std::string output;
    args.insert(args.begin(), "admin");
    EXPECT_EQ(RunAdminCommand(storage, args, output), expected) << output;
    return output;
}

// Takes the sequence as text, so that a number too large for a signed 64-bit integer can be sent
// at all.
testing::ClientResponse PutWithSequence(TestServer& server, const testing::Session& session,
                                        const std::string& sequence) {
    return server.Client().Send(
        "PUT", "/db/v1/players/" + session.Uid, MakeDocument("Ann", "ann@b.org").dump(),
        {{"Authorization", "Bearer " + session.SessionToken}, {"Save-Sequence", sequence}});
}

class SaveChecksApiTest : public StoreTest {};

TEST_P(SaveChecksApiTest, SequencesStopShortOfTheTopOf64Bits) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    // In turn: the top of the signed range, the first number past the limit, 2^63, which no longer
    // fits the type, and zero, which lies below the first valid sequence.
    for (const std::string& sequence :
         std::vector<std::string>{std::to_string(INT64_MAX), std::to_string(kMaxSaveSequence + 1),
                                  "9223372036854775808", "0"}) {
        const auto answer = PutWithSequence(server, ann, sequence);
        EXPECT_EQ(answer.Status, 400) << sequence << ": " << answer.Body;
        EXPECT_TRUE(answer.Json().contains("error")) << sequence;
    }
    // The limit itself is accepted, even as the player's first save: sequences have to rise, not
    // follow each other without gaps.
    ASSERT_EQ(PutWithSequence(server, ann, std::to_string(kMaxSaveSequence)).Status, 200);
    // At the limit a forced save cannot take the next number: refused, never wrapped around.
    const auto forced = server.Save(ann, MakeDocument("Tablet", "ann@b.org"), 1, true);
    EXPECT_EQ(forced.Status, 409) << forced.Body;
    EXPECT_EQ(forced.Json()["sequence"], kMaxSaveSequence);
    EXPECT_EQ(forced.Json()["error"], "the save sequence is at its limit");
    // Read from the store, not from the answer: the name is still Ann and not Tablet, so the
    // refused save left nothing behind.
    const auto stored = server.Server().GetStorage().LoadDocument(ann.Uid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Sequence, kMaxSaveSequence);
    EXPECT_EQ(nlohmann::json::parse(stored->Text)["System"]["PlayerName"], "Ann");
}

TEST_P(SaveChecksApiTest, ASavedClockAheadOfTheServerOrBeforeTheAccountIsRefusedWithItsPath) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    struct Case {
        const char* Name;
        std::int64_t LocalTime;
        int Status;
    };
    // The account is made moments before, so a clock one day back is older than it. The tolerance
    // for a fast clock lies somewhere between 30 and 120 seconds as far as these cases tell. Zero
    // means that no clock was sent and passes, although 1000 and -5 do not.
    const std::vector<Case> cases = {
        {"an hour ahead", Now() + 3600, 400},
        {"two minutes ahead", Now() + 120, 400},
        {"the seconds of 1970", 1000, 400},
        {"a day before the account", Now() - 86400, 400},
        {"negative", -5, 400},
        {"now", Now(), 200},
        {"half a minute ahead", Now() + 30, 200},
        {"no clock", 0, 200},
    };
    // A refused save does not use up its number. The five refusals are all sent as 1, the three
    // accepted saves take 1, 2 and 3, and the save after the restart goes out as 4.
    std::int64_t sequence = 1;
    for (const Case& c : cases) {
        const auto answer = server.Save(ann, WithClock(c.LocalTime), sequence);
        EXPECT_EQ(answer.Status, c.Status) << c.Name << ": " << answer.Body;
        if (c.Status == 400) {
            // The error names the offending field by its JSON path.
            EXPECT_NE(answer.Json()["error"].get<std::string>().find("/System/LocalTime"),
                      std::string::npos)
                << answer.Body;
        } else {
            ++sequence;
        }
    }
    // The test offset moves the game's clock, and so what the server takes.
    Admin(server.Server().GetStorage(), {"clock-offset", "3600"});
    // The command only writes the offset to the store, so the server is started again before the
    // test counts on it.
    server.Restart();
    // The same clock, an hour ahead, was refused in the first case of the table.
    EXPECT_EQ(server.Save(ann, WithClock(Now() + 3600), sequence).Status, 200);
}

TEST_P(SaveChecksApiTest, AStoredDocumentFailingTodaysCheckIsKeptBesideItsReplacement) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    Storage& storage = server.Server().GetStorage();
    // Written before the check refused it: gems as text.
    auto damaged = MakeDocument("Old", "ann@b.org");
    damaged["Resources"]["Gem"] = "lots";
    // Goes straight to the storage, past the checks of the HTTP route, as document number 4. The
    // next save through the server therefore has to be 5.
    ASSERT_TRUE(storage.SaveDocument({ann.Uid, damaged.dump(), {}, 4, false}).Stored);

    ASSERT_EQ(server.Save(ann, MakeDocument("Ann", "ann@b.org"), 5).Status, 200);
    const auto kept = storage.KeptDocuments();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Uid, ann.Uid);
    EXPECT_EQ(kept[0].Sequence, 4);
    // Finding the path at position 0 means that the reason starts with it.
    EXPECT_EQ(kept[0].Reason.rfind("/Resources/Gem", 0), 0u) << kept[0].Reason;
    // A kept document is filed under its own sequence, 4, not under the 5 that replaced it.
    const auto original = storage.FindKeptDocument(ann.Uid, 4);
    ASSERT_TRUE(original);
    // Both sides are compared as parsed JSON, so spacing and key order play no part.
    EXPECT_EQ(nlohmann::json::parse(original->Text), damaged);
    EXPECT_EQ(nlohmann::json::parse(storage.LoadDocument(ann.Uid)->Text)["System"]["PlayerName"],
              "Ann");

    // A sound stored document is replaced as always, with nothing kept.
    ASSERT_EQ(server.Save(ann, MakeDocument("Ann", "ann@b.org"), 6).Status, 200);
    EXPECT_EQ(storage.KeptDocuments().size(), 1u);

    const std::string listed = Admin(storage, {"kept"});
    EXPECT_NE(listed.find(ann.Uid + " sequence 4 kept "), std::string::npos) << listed;
    EXPECT_NE(listed.find("1 kept documents"), std::string::npos) << listed;
    EXPECT_EQ(nlohmann::json::parse(Admin(storage, {"kept", ann.Uid, "4"})), damaged);
    // Document 5 was sound and was replaced without being kept, so there is nothing to show;
    // "four" is not a number, which is a usage error instead.
    Admin(storage, {"kept", ann.Uid, "5"}, 1);
    Admin(storage, {"kept", ann.Uid, "four"}, 2);
}

// Writes the same gold as the total ever mined and as the amount in hand, so the two agree and the
// jump between two saves is what stands out.
nlohmann::json Progress(std::int64_t taps, BigDoubleStruct gold) {
    protocol::StatisticSync statistic;
    statistic.Taps = taps;
    statistic.TotalMinedGold = gold;
    auto document = MakeDocument("Ann", "ann@b.org", statistic);
    document["Resources"]["Gold"] = {{"Mantissa", gold.Mantissa}, {"Exponent", gold.Exponent}};
    return document;
}

// The first ten players by taps, best first. It waits for the boards to load, since a query before
// that is refused and has no rows to read.
std::vector<std::string> BoardUids(TestServer& server, const testing::Session& session) {
    EXPECT_TRUE(server.Server().WaitUntilReady(std::chrono::seconds(10)));
    const auto page = server.Client().Post(
        "/db/v1/players:query",
        {{"where", {{"System.Ban", false}}}, {"orderBy", {"Statistic.Taps"}}, {"limit", 10}},
        session.SessionToken);
    const nlohmann::json body = page.Json();
    std::vector<std::string> uids;
    for (const auto& row : body["rows"]) {
        uids.push_back(row["System"]["AuthUID"]);
    }
    return uids;
}

TEST_P(SaveChecksApiTest, ImplausibleProgressIsStoredFlaggedAndClearedByReview) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    Storage& storage = server.Server().GetStorage();
    ASSERT_EQ(server.Save(ann, Progress(50, {2.0, 3}), 1).Status, 200);
    ASSERT_EQ(server.Save(ann, Progress(120, {5.0, 4}), 2).Status, 200);
    // Gold going from 2.0e3 to 5.0e4 between two saves is still within the balance; this is the
    // unflagged state that the jump is measured against.
    EXPECT_TRUE(storage.ProgressFlags().empty());

    // Seconds later, gold of 10^300: stored all the same, and flagged.
    const auto jump = server.Save(ann, Progress(130, {1.0, 300}), 3);
    ASSERT_EQ(jump.Status, 200) << jump.Body;
    EXPECT_EQ(
        nlohmann::json::parse(storage.LoadDocument(ann.Uid)->Text)["Resources"]["Gold"]["Exponent"],
        300);
    const auto flags = storage.ProgressFlags();
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0].Uid, ann.Uid);
    // The flag carries the sequence of the save that raised it.
    EXPECT_EQ(flags[0].Sequence, 3);
    EXPECT_NE(flags[0].Reason.find("Resources.Gold"), std::string::npos) << flags[0].Reason;
    // Off by default: a flagged player stays on the boards.
    EXPECT_EQ(BoardUids(server, ann), std::vector<std::string>{ann.Uid});

    const std::string review = Admin(storage, {"review"});
    EXPECT_NE(review.find(ann.Uid + " sequence 3 flagged "), std::string::npos) << review;
    EXPECT_NE(review.find("1 flagged players"), std::string::npos) << review;
    EXPECT_EQ(Admin(storage, {"review", "clear", ann.Uid}), "cleared " + ann.Uid);
    EXPECT_TRUE(storage.ProgressFlags().empty());
    // The flag is already gone, so a second clearing finds nothing, while leaving out the player
    // is a malformed command.
    Admin(storage, {"review", "clear", ann.Uid}, 1);
    Admin(storage, {"review", "clear"}, 2);
}

TEST_P(SaveChecksApiTest, WithTheSettingFlaggedPlayersStayOffTheBoardsUntilCleared) {
    ServerConfig config = _store->Config();
    config.Documents.HideFlagged = true;
    // Clearing a flag changes the store behind the running server, which picks it up by polling. A
    // short interval keeps the waits below short.
    config.BanPollInterval = std::chrono::milliseconds(100);
    TestServer server(config);
    const auto ann = server.SignIn("ann@b.org");
    const auto bob = server.SignIn("bob@b.org");
    ASSERT_EQ(server.Save(bob, Progress(10, {1.0, 2}), 1).Status, 200);
    ASSERT_EQ(server.Save(ann, Progress(50, {2.0, 3}), 1).Status, 200);
    // Ann's 50 taps come before Bob's 10. Both are listed here, so her absence later is down to
    // the flag.
    EXPECT_EQ(BoardUids(server, bob), (std::vector<std::string>{ann.Uid, bob.Uid}));

    ASSERT_EQ(server.Save(ann, Progress(60, {1.0, 300}), 2).Status, 200);
    // No wait is needed: the server handled the flagged save itself and takes her off at once.
    EXPECT_EQ(BoardUids(server, bob), std::vector<std::string>{bob.Uid});
    // Honest saves after it leave the flag, and the player off, until an operator clears it.
    ASSERT_EQ(server.Save(ann, Progress(70, {1.0, 300}), 3).Status, 200);
    // Four poll intervals, so a poll that wrongly brought her back would have run by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // past a ban poll
    EXPECT_EQ(BoardUids(server, bob), std::vector<std::string>{bob.Uid});

    Admin(server.Server().GetStorage(), {"review", "clear", ann.Uid});
    std::vector<std::string> uids;
    // Looks every 100 ms, up to 50 times, and stops as soon as both players are listed, so a slow
    // machine gets about five seconds while a fast one hardly waits.
    for (int i = 0; i < 50 && uids.size() != 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        uids = BoardUids(server, bob);
    }
    EXPECT_EQ(uids, (std::vector<std::string>{ann.Uid, bob.Uid}));
}

DEEPVEIN_ON_EVERY_STORE(SaveChecksApiTest);

}  // namespace
}  // namespace deepvein::backend
