// admin import end to end on each store: which lines are stored, which refused with their
// numbers and reasons, and what the command prints and returns.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "server/admin/AdminCommand.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/StoreTest.h"

namespace deepvein::backend {
namespace {

using testing::StoreTest;

// Each test writes a file of JSON lines into the store's data directory, runs the admin import on
// it through RunAdminCommand, and compares the return code and printed text with what the same
// Storage then holds. No server runs: the fixture opens the storage itself, and the command and
// the checks share it. The line builder returns a whole player document as compact JSON, so a
// document never spans two lines. The uid it sets is the key under which the checks look the
// player up.
std::string Line(const std::string& uid, std::int64_t taps, bool banned = false) {
    protocol::StatisticSync statistic;
    statistic.Taps = taps;
    auto document = testing::MakeDocument("Player " + uid, uid + "@b.org", statistic);
    document["System"]["AuthUID"] = uid;
    document["System"]["Ban"] = banned;
    return document.dump();
}

class ImportCommandTest : public StoreTest {
protected:
    void SetUp() override {
        // The base has to run first because `_store` is read right after it. A skip or fatal
        // failure in the base's SetUp would return from that function alone, so a null `_store` is
        // tested here before it is used.
        StoreTest::SetUp();
        if (_store) {
            _storage = _store->Open();
        }
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = _store->DataDir() + "/" + name;
        // Binary mode keeps "\r\n" and "\n" exactly as the test wrote them. The temporary stream
        // is closed at the end of this statement, so the text is flushed before the command opens
        // the path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::unique_ptr<Storage> _storage;
};

TEST_P(ImportCommandTest, StoresTheGoodLinesAndNamesEveryRefusedOne) {
    const auto stored = testing::MakeDocument("Kept", "kept@b.org");
    // Sequence 7 differs from the 1 that imported players get, so the check near the end can tell
    // an untouched document from an overwritten one.
    ASSERT_TRUE(
        _storage->SaveDocument({"kept", stored.dump(), EntryFromDocument("kept", stored), 7, false})
            .Stored);
    // dump() writes the NUL as an escape, so the file holds no raw zero byte and the line still
    // parses as JSON. The caller passes the length 4 because a plain literal would end at the NUL.
    auto withName = [](std::string name) {
        auto document = nlohmann::json::parse(Line("nul", 1));
        document["System"]["PlayerName"] = std::move(name);
        return document.dump();
    };
    // A null `uid` removes the field and any other value replaces it, which covers both a missing
    // identifier and one that is present but refused, such as "a/b".
    auto without = [](const char* uid) {
        auto document = nlohmann::json::parse(Line("x", 1));
        if (uid == nullptr) {
            document["System"].erase("AuthUID");
        } else {
            document["System"]["AuthUID"] = uid;
        }
        return document.dump();
    };
    // The padding alone is 300 * 1024 = 307200 bytes, and the line has no AuthUID either. The
    // expected reason is the size, so that has to be reported first.
    const std::string huge =
        R"({"System":{"PlayerName":")" + std::string(300 * 1024, 'a') + R"("}})";
    auto ahead = [](std::int64_t seconds) {
        auto document = nlohmann::json::parse(Line("ahead", 1));
        document["System"]["LocalTime"] =
            document["System"]["LocalTime"].get<std::int64_t>() + seconds;
        return document.dump();
    };
    struct Expected {
        std::size_t Line;
        std::string ReasonStart;
    };
    // nullopt means no refusal is expected, either because the line is stored or because it is
    // blank. Order matters: the second imp-a must come after the first, whose line number its
    // reason quotes.
    const std::vector<std::pair<std::string, std::optional<Expected>>> lines = {
        {Line("imp-a", 5), std::nullopt},
        {"", std::nullopt},  // blank: skipped
        {withName(std::string("An\0n", 4)), Expected{3, "/System/PlayerName: string contains"}},
        {R"({"System":)", Expected{4, "not valid JSON"}},
        {R"({"Cheats":true})", Expected{5, "/Cheats: unknown field"}},
        {without(nullptr), Expected{6, "/System/AuthUID"}},
        {without("a/b"), Expected{7, "/System/AuthUID"}},
        {Line("imp-b", 9, true), std::nullopt},
        {Line("imp-a", 6), Expected{9, "player imp-a is already on line 1"}},
        {Line("kept", 3), Expected{10, "player kept is already stored"}},
        {huge, Expected{11, "larger than"}},
        {ahead(3600), Expected{12, "/System/LocalTime: more than a minute ahead"}},
        {Line("imp-c", 2), std::nullopt},  // the last line, without its newline
    };
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With "\r\n" endings the blank line reaches the reader as a lone "\r" and must still
        // count as blank. The last element gets no ending, so imp-c proves that an unterminated
        // line is read.
        text += lines[i].first + (i + 1 < lines.size() ? "\r\n" : "");
    }
    std::string output;
    // One refused line is enough for 1, yet the good lines are stored all the same. No hook is
    // passed, which is why the output is expected to ask for a reindex.
    EXPECT_EQ(RunAdminCommand(*_storage, {"admin", "import", Write("players.jsonl", text)}, output),
              1);

    std::size_t refused = 0;
    for (const auto& [line, expected] : lines) {
        if (expected) {
            ++refused;
            const std::string prefix =
                "line " + std::to_string(expected->Line) + ": " + expected->ReasonStart;
            EXPECT_NE(output.find(prefix), std::string::npos) << prefix << "\n" << output;
        }
    }
    EXPECT_NE(output.find("imported 3 players, refused " + std::to_string(refused) + " lines"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("boards need reindex"), std::string::npos) << output;
    for (const char* uid : {"imp-a", "imp-b", "imp-c"}) {
        ASSERT_TRUE(_storage->LoadDocument(uid)) << uid;
        EXPECT_EQ(_storage->LoadDocument(uid)->Sequence, 1) << uid;
    }
    EXPECT_EQ(nlohmann::json::parse(_storage->LoadDocument("imp-a")->Text)["Statistic"]["Taps"], 5);
    EXPECT_EQ(_storage->BannedUids(), std::vector<std::string>{"imp-b"});
    EXPECT_EQ(_storage->LoadDocument("kept")->Sequence, 7);
    EXPECT_FALSE(_storage->LoadDocument("x"));
    EXPECT_FALSE(_storage->LoadDocument("nul"));
    // Four entries are the three imported players plus "kept", so a refused line leaves no
    // leaderboard entry behind.
    std::size_t entries = 0;
    _storage->ForEachLeaderboardEntry([&](const LeaderboardEntry&) { ++entries; });
    EXPECT_EQ(entries, 4u);
}

TEST_P(ImportCommandTest, ACleanImportSucceedsAndTellsTheHook) {
    std::string text;
    for (int i = 0; i < 10'000; ++i) {  // several batches
        // A document with just an identifier and Taps is enough to be imported; the other sections
        // may be absent.
        text += R"({"System":{"AuthUID":"many-)" + std::to_string(i) +
                R"("},"Statistic":{"Taps":)" + std::to_string(i) + "}}\n";
    }
    int told = 0;
    std::string output;
    EXPECT_EQ(RunAdminCommand(*_storage, {"admin", "import", Write("many.jsonl", text)}, output,
                              [&](std::string& out) {
                                  // The count shows that the hook runs once for the whole import,
                                  // not once per batch.
                                  ++told;
                                  out += "\nreindexed";
                              }),
              0)
        << output;
    EXPECT_EQ(told, 1);
    EXPECT_NE(output.find("imported 10000 players, refused 0 lines"), std::string::npos) << output;
    EXPECT_EQ(output.find("boards need reindex"), std::string::npos);
    std::size_t entries = 0;
    _storage->ForEachLeaderboardEntry([&](const LeaderboardEntry&) { ++entries; });
    EXPECT_EQ(entries, 10'000u);

    EXPECT_EQ(
        RunAdminCommand(*_storage, {"admin", "import", _store->DataDir() + "/absent"}, output), 1);
    EXPECT_NE(output.find("cannot read"), std::string::npos) << output;
}

// Lines in the game's own form are read in one pass, the others (escapes, non-ASCII text) by
// the full check: either way the stored entry is the one the document itself gives.
TEST_P(ImportCommandTest, EveryFormOfALineStoresTheEntryOfItsDocument) {
    // `name` is a JSON value rather than a string so that a null PlayerName can be written too.
    auto line = [](const std::string& uid, const nlohmann::json& name, bool banned) {
        protocol::StatisticSync statistic;
        statistic.TotalMinedGold = {4.75, 123};
        statistic.Taps = 987654321;
        statistic.MaxMinedPerTap = {1.5e-3, 2};
        statistic.PlayTime = 3600;
        auto document = testing::MakeDocument("x", uid + "@b.org", statistic);
        document["System"]["AuthUID"] = uid;
        document["System"]["PlayerName"] = name;
        document["System"]["Ban"] = banned;
        return document.dump();
    };
    // The repeated Taps must come out as 7, since the JSON parser behind the expected entry keeps
    // the last of two equal keys. The sparse line has a Mantissa without its Exponent.
    const std::vector<std::string> lines = {
        line("plain", "Ann", false),
        line("plain-banned", "Bo", true),
        line("no-name", nullptr, false),
        line("accented", "J\u00f6rg", false),
        line("escaped", "say \"hi\"", true),
        R"({"Statistic":{"Taps":5,"Taps":7},"System":{"AuthUID":"repeated"}})",
        R"({"System":{"AuthUID":"sparse"},"Statistic":{"MaxMinedPerSecond":{"Mantissa":2}}})",
    };
    std::string text;
    for (const std::string& l : lines) {
        text += l + "\n";
    }
    std::string output;
    ASSERT_EQ(RunAdminCommand(*_storage, {"admin", "import", Write("forms.jsonl", text)}, output),
              0)
        << output;

    std::map<std::string, LeaderboardEntry> stored;
    // std::move is just a cast here, so `e.Uid` is still intact when it serves as the key; the
    // entry is moved by the assignment that follows.
    _storage->ForEachLeaderboardEntry([&](LeaderboardEntry&& e) { stored[e.Uid] = std::move(e); });
    ASSERT_EQ(stored.size(), lines.size());
    for (const std::string& l : lines) {
        const auto document = nlohmann::json::parse(l);
        const std::string uid = document["System"]["AuthUID"];
        LeaderboardEntry expected = EntryFromDocument(uid, document);
        // The last two lines of the table have no Ban field and count as not banned.
        expected.Banned = document["System"].value("Ban", false);
        expected.Sequence = 1;
        EXPECT_EQ(stored[uid], expected) << l;
        // The text is kept byte for byte, without the newline. Parsing and dumping it again would
        // drop the first of the repeated Taps and fail here.
        EXPECT_EQ(_storage->LoadDocument(uid)->Text, l);
    }
}

// GoogleTest runs a TEST_P body only for an instantiated suite, so the cases above depend on this
// line.
DEEPVEIN_ON_EVERY_STORE(ImportCommandTest);

}  // namespace
}  // namespace deepvein::backend
