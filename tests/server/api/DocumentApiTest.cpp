// The document routes end to end: ownership, validation, save ordering, server-kept fields.

#include <gtest/gtest.h>

#include <limits>

#include "tests/server/support/Documents.h"
#include "tests/server/support/StoreTest.h"
#include "tests/server/support/TestServer.h"

namespace deepvein::backend {
namespace {

using testing::MakeDocument;
using testing::StoreTest;
using testing::TestServer;

// The tests start a TestServer on the store under test, sign players in, and drive
// /db/v1/players/<uid> over HTTP with the session tokens they get. Save is the short way to write
// a document; requests are built by hand where a test must choose the token, headers or raw body
// itself. A save carries a sequence number that has to exceed the stored one, and a read returns
// that number in the save-sequence header. Tests of refused saves first store a good document,
// then read it back to see that its name, and mostly its number, survived.
class DocumentApiTest : public StoreTest {};

TEST_P(DocumentApiTest, OwnerSavesAndReadsBack) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    // Signing in creates a session but no document, so the owner gets 404 until the first save.
    EXPECT_EQ(server.Client().Get("/db/v1/players/" + ann.Uid, ann.SessionToken).Status, 404);
    const auto saved = server.Save(ann, MakeDocument("Ann", "ann@b.org"), 1);
    ASSERT_EQ(saved.Status, 200) << saved.Body;
    EXPECT_EQ(saved.Json()["sequence"], 1);
    const auto read = server.Client().Get("/db/v1/players/" + ann.Uid, ann.SessionToken);
    ASSERT_EQ(read.Status, 200);
    EXPECT_EQ(read.Headers.at("save-sequence"), "1");
    EXPECT_EQ(read.Json()["System"]["PlayerName"], "Ann");
    // The identifier is the token's, whatever the game wrote.
    EXPECT_EQ(read.Json()["System"]["AuthUID"], ann.Uid);
}

TEST_P(DocumentApiTest, NobodyReadsOrWritesAnotherPlayersDocument) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    const auto bob = server.SignIn("bob@b.org");
    ASSERT_EQ(server.Save(ann, MakeDocument("Ann", "ann@b.org"), 1).Status, 200);
    EXPECT_EQ(server.Client().Get("/db/v1/players/" + ann.Uid, bob.SessionToken).Status, 403);
    // Bob's token is paired with Ann's uid in the path. Sequence 9 is above the stored 1, so the
    // refusal can't come from the save order.
    const auto write = server.Client().Send(
        "PUT", "/db/v1/players/" + ann.Uid, MakeDocument("Bob", "bob@b.org").dump(),
        {{"Authorization", "Bearer " + bob.SessionToken}, {"Save-Sequence", "9"}});
    EXPECT_EQ(write.Status, 403);
    // A missing or unverifiable token gives 401, while a valid token of another player gives 403.
    EXPECT_EQ(server.Client().Get("/db/v1/players/" + ann.Uid).Status, 401);
    EXPECT_EQ(server.Client().Get("/db/v1/players/" + ann.Uid, "v1.forged.token").Status, 401);
    const auto read = server.Client().Get("/db/v1/players/" + ann.Uid, ann.SessionToken);
    EXPECT_EQ(read.Json()["System"]["PlayerName"], "Ann");
}

TEST_P(DocumentApiTest, BadSavesAreRefusedAndLeaveTheStoredDocument) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    ASSERT_EQ(server.Save(ann, MakeDocument("Ann", "ann@b.org"), 1).Status, 200);
    // Indexing by JSON pointer replaces a field that exists and creates one that doesn't, so the
    // same helper can spoil a known field or add the unknown "/Cheats".
    auto withField = [](const char* pointer, nlohmann::json value) {
        auto document = MakeDocument("X", "ann@b.org");
        document[nlohmann::json::json_pointer(pointer)] = std::move(value);
        return document.dump();
    };
    std::string deep;
    for (int i = 0; i < 40; ++i) {
        // The first pass gives {"Game":{}} and each later one wraps the result again, so 40 passes
        // end in 41 nested objects.
        deep = R"({"Game":)" + (deep.empty() ? std::string("{}") : deep) + "}";
    }
    // `Headers` adds to the defaults built in the loop below. An empty value is a marker that the
    // header must be left out of the request.
    struct Case {
        std::string Name;
        std::string Body;
        std::vector<std::pair<std::string, std::string>> Headers;
        int Status;
    };
    // The 300 * 1024 spaces are not valid JSON either, yet 413 is expected rather than 400, so the
    // size has to be judged before the text is parsed. The 415 cases carry well-formed JSON, which
    // leaves their headers as the cause.
    const std::vector<Case> cases = {
        {"not json", "{\"System\":", {}, 400},
        {"not an object", "[1,2]", {}, 400},
        {"wrong type", withField("/System/Ban", "yes"), {}, 400},
        {"unknown section", withField("/Cheats", true), {}, 400},
        {"fraction for an integer", withField("/Resources/Gem", 1.5), {}, 400},
        // Stored by SQLite, refused by PostgreSQL's JSON functions: refused by both.
        {"U+0000 in a string", withField("/System/PlayerName", std::string("Ann\0", 4)), {}, 400},
        {"too deep", deep, {}, 400},
        {"too large", std::string(300 * 1024, ' '), {}, 413},
        {"no sequence", MakeDocument("X", "x").dump(), {{"Save-Sequence", ""}}, 400},
        {"bad sequence", MakeDocument("X", "x").dump(), {{"Save-Sequence", "-3"}}, 400},
        {"not json type", MakeDocument("X", "x").dump(), {{"Content-Type", "text/plain"}}, 415},
        {"compressed", MakeDocument("X", "x").dump(), {{"Content-Encoding", "gzip"}}, 415},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> headers = {
            {"Authorization", "Bearer " + ann.SessionToken}};
        bool hasSequence = false;
        for (const auto& header : c.Headers) {
            // An empty Save-Sequence still counts as given. That keeps the default from being
            // added below, so the "no sequence" case really goes out without the header, while
            // "-3" is sent as it stands.
            hasSequence = hasSequence || header.first == "Save-Sequence";
            if (!header.second.empty()) {
                headers.push_back(header);
            }
        }
        if (!hasSequence) {
            // 5 is above the stored 1, so these cases can't be refused as stale and must fail for
            // the reason they name.
            headers.emplace_back("Save-Sequence", "5");
        }
        const auto answer =
            server.Client().Send("PUT", "/db/v1/players/" + ann.Uid, c.Body, headers);
        EXPECT_EQ(answer.Status, c.Status) << c.Name << ": " << answer.Body;
        EXPECT_TRUE(answer.Json().contains("error")) << c.Name;
    }
    // Had any case been stored, the name would now be "X" or the number 5.
    const auto read = server.Client().Get("/db/v1/players/" + ann.Uid, ann.SessionToken);
    EXPECT_EQ(read.Json()["System"]["PlayerName"], "Ann");
    EXPECT_EQ(read.Headers.at("save-sequence"), "1");
}

// What no game can reach is refused with the field's path, the same on every store, and the
// stored document stays as it was.
TEST_P(DocumentApiTest, ImpossibleValuesAreRefusedWithTheFieldsPath) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    ASSERT_EQ(server.Save(ann, MakeDocument("Ann", "ann@b.org"), 1).Status, 200);
    // The values have the JSON type their field expects, a number with a fraction only for the
    // Mantissa, so it is the range that gets them refused. In "/Miners/0/Level" the 0 is an array
    // index.
    const std::vector<std::pair<const char*, nlohmann::json>> cases = {
        {"/Resources/Gold/Mantissa", -3.5},
        {"/Resources/Gold/Exponent", std::numeric_limits<std::int64_t>::max()},
        {"/Resources/Gem", -1000},
        {"/Pickaxe/Level", -1},
        {"/Miners/0/Level", -2},
        {"/Statistic/Taps", -1},
        {"/Statistic/TotalMinedGold/Exponent", std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& [pointer, value] : cases) {
        auto document = MakeDocument("X", "ann@b.org");
        document[nlohmann::json::json_pointer(pointer)] = value;
        // Sequence 2 would be accepted after 1, and since a refused save doesn't use it up, each
        // case can send it again.
        const auto answer = server.Save(ann, document, 2);
        EXPECT_EQ(answer.Status, 400) << pointer << ": " << answer.Body;
        // The colon and space after the pointer make sure the whole path is named, not a longer
        // one that starts the same. If "error" is missing, the default "" makes the check fail
        // instead of throwing.
        EXPECT_NE(answer.Json().value("error", "").find(std::string(pointer) + ": "),
                  std::string::npos)
            << answer.Body;
    }
    const auto read = server.Client().Get("/db/v1/players/" + ann.Uid, ann.SessionToken);
    EXPECT_EQ(read.Json()["System"]["PlayerName"], "Ann");
    EXPECT_EQ(read.Headers.at("save-sequence"), "1");
}

TEST_P(DocumentApiTest, StaleSavesAreRefusedWithTheStoredNumberAndForcedOnesWin) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    ASSERT_EQ(server.Save(ann, MakeDocument("Phone", "ann@b.org"), 7).Status, 200);
    // Equal counts as stale: 7 against a stored 7 is refused just like 3. Both answers carry the
    // stored 7, from which a client can pick its next number.
    for (std::int64_t stale : {7, 3}) {
        const auto answer = server.Save(ann, MakeDocument("Tablet", "ann@b.org"), stale);
        EXPECT_EQ(answer.Status, 409);
        EXPECT_EQ(answer.Json()["sequence"], 7);
    }
    // The forced save sends 1 but is stored as 8, one past the stored 7. The number therefore
    // keeps rising, and a device still holding 7 stays stale.
    const auto forced = server.Save(ann, MakeDocument("Tablet", "ann@b.org"), 1, true);
    EXPECT_EQ(forced.Status, 200);
    EXPECT_EQ(forced.Json()["sequence"], 8);
    const auto read = server.Client().Get("/db/v1/players/" + ann.Uid, ann.SessionToken);
    EXPECT_EQ(read.Json()["System"]["PlayerName"], "Tablet");
}

TEST_P(DocumentApiTest, TheBanIsKeptWhateverTheGameWrites) {
    TestServer server(*_store);
    const auto ann = server.SignIn("ann@b.org");
    ASSERT_EQ(server.Save(ann, MakeDocument("Ann", "ann@b.org"), 1).Status, 200);
    // The ban is set in the storage directly, behind the running server, after the first save has
    // created the document it applies to.
    server.Server().GetStorage().SetBanned(ann.Uid, true);
    auto document = MakeDocument("Ann", "ann@b.org");
    document["System"]["Ban"] = false;  // what the game writes on every save
    // The save is accepted, not refused: the rest of the document is written and just the flag
    // keeps the server's value.
    ASSERT_EQ(server.Save(ann, document, 2).Status, 200);
    const auto read = server.Client().Get("/db/v1/players/" + ann.Uid, ann.SessionToken);
    EXPECT_EQ(read.Json()["System"]["Ban"], true);
}

TEST_P(DocumentApiTest, RestartKeepsEveryDocument) {
    auto server = std::make_unique<TestServer>(*_store);
    std::vector<testing::Session> players;
    for (int i = 0; i < 20; ++i) {
        players.push_back(server->SignIn("p" + std::to_string(i) + "@b.org"));
        // The document's email "x" is not the account's, and the save still succeeds.
        ASSERT_EQ(
            server->Save(players.back(), MakeDocument("P" + std::to_string(i), "x"), 3).Status,
            200);
    }
    server->Restart();
    for (int i = 0; i < 20; ++i) {
        // The client is asked for again after the restart, but the tokens are the old ones, so
        // sessions issued before it must still be accepted.
        const auto read =
            server->Client().Get("/db/v1/players/" + players[i].Uid, players[i].SessionToken);
        // ASSERT stops the test here because a failed read would have neither the name nor the
        // header that the next lines look up.
        ASSERT_EQ(read.Status, 200) << i;
        EXPECT_EQ(read.Json()["System"]["PlayerName"], "P" + std::to_string(i));
        EXPECT_EQ(read.Headers.at("save-sequence"), "3");
    }
}

// Without an instantiation GoogleTest would run none of the TEST_P bodies in this suite.
DEEPVEIN_ON_EVERY_STORE(DocumentApiTest);

}  // namespace
}  // namespace deepvein::backend
