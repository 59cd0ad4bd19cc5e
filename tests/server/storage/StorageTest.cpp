/*
 * Drives every case through the Storage interface alone, so the same expectations hold for
 * whichever store the fixture's parameter picks. The fixture opens the store once before a case,
 * and Save builds requests whose text and leaderboard entry come from one document. The cases then
 * write and read back through the same handle: accounts, ordered and concurrent saves, bans,
 * imports, refresh tokens and settings. Where several threads write, the numbers are chosen so
 * that the final state is the same in whatever order the threads run.
 */
#include <fmt/format.h>

#include <chrono>
#include <limits>
#include <map>
#include <set>
#include <thread>

#include "server/storage/Storage.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/StoreTest.h"

namespace deepvein::backend {
namespace {

using testing::StoreTest;

// Text and Entry come from the same document, so the keys a test reads back can be worked out from
// `taps`. The name and e-mail derive from the uid, which lets a test spot one player's data under
// another's.
SaveRequest Save(const std::string& uid, std::int64_t sequence, bool force = false,
                 std::int64_t taps = 0) {
    protocol::StatisticSync statistic;
    statistic.Taps = taps;
    const auto document = testing::MakeDocument("Player-" + uid, uid + "@b.org", statistic);
    SaveRequest request;
    request.Uid = uid;
    request.Text = document.dump();
    request.Entry = EntryFromDocument(uid, document);
    request.Sequence = sequence;
    request.Force = force;
    return request;
}

class StorageTest : public StoreTest {
protected:
    // The guard is needed because a skip or fatal failure in the base set-up only returns from
    // that function, and this one still goes on.
    void SetUp() override {
        StoreTest::SetUp();
        if (_store) {
            _storage = _store->Open();
        }
    }
    // A member of the derived class, so it is destroyed before the base's _store that opened it.
    std::unique_ptr<Storage> _storage;
};

// The second account clashes on the e-mail and the third on the identifier. A refused one must
// leave the first as it was and no trace of itself.
TEST_P(StorageTest, AccountsAreUniqueByEmailAndIdentifier) {
    EXPECT_TRUE(_storage->CreateAccount({"u1", "a@b.org", "hash"}));
    EXPECT_FALSE(_storage->CreateAccount({"u2", "a@b.org", "hash"}));
    EXPECT_FALSE(_storage->CreateAccount({"u1", "c@b.org", "hash"}));
    EXPECT_EQ(_storage->FindAccountByEmail("a@b.org")->Uid, "u1");
    EXPECT_EQ(_storage->FindAccount("u1")->Email, "a@b.org");
    EXPECT_FALSE(_storage->FindAccount("u2"));
}

TEST_P(StorageTest, SavesAreOrderedBySequence) {
    struct Step {
        std::int64_t Sequence;
        bool Force;
        bool Stored;
        std::int64_t After;  // the stored number afterwards
    };
    // An unforced save lands only with a number above the stored one; an equal number is refused
    // too. A forced save always lands and takes the stored number plus one whatever it sent: with
    // 10 stored, a forced 1 becomes 11, so an unforced 11 is then refused and 12 lands.
    const std::vector<Step> steps = {
        {3, false, true, 3}, {3, false, false, 3},   {2, false, false, 3},  {10, false, true, 10},
        {1, true, true, 11}, {11, false, false, 11}, {12, false, true, 12},
    };
    for (const Step& step : steps) {
        const SaveOutcome outcome = _storage->SaveDocument(Save("u1", step.Sequence, step.Force));
        EXPECT_EQ(outcome.Stored, step.Stored) << step.Sequence;
        // A refused save also reports the number that is stored, not the one it sent.
        EXPECT_EQ(outcome.Sequence, step.After) << step.Sequence;
        EXPECT_EQ(_storage->LoadDocument("u1")->Sequence, step.After);
    }
}

TEST_P(StorageTest, ForcedFirstSaveTakesNumberOne) {
    // With nothing stored the count starts from 0, so the forced save gets 0 + 1.
    EXPECT_EQ(_storage->SaveDocument(Save("u1", 0, true)).Sequence, 1);
}

TEST_P(StorageTest, ConcurrentSavesOfOnePlayerNeverGoBackwards) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 1; i <= 25; ++i) {
                // The four threads never share a number: thread 0 sends 4, 8 up to 100 and thread
                // 3 sends 7, 11 up to 103. Many of these saves are refused, depending on the
                // timing, so their outcomes are not checked.
                _storage->SaveDocument(Save("u1", i * 4 + t));
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    // 103 is the highest number sent, so it must win even if other saves arrive after it.
    EXPECT_EQ(_storage->LoadDocument("u1")->Sequence, 25 * 4 + 3);
}

// Saves of many players at once share commits on PostgreSQL: each still gets its own answer,
// a stale one among them included, and each player's keys follow its own last save.
TEST_P(StorageTest, ConcurrentSavesOfManyPlayersEachGetTheirOwnOutcome) {
    constexpr int kPlayers = 8;
    constexpr int kSaves = 30;
    std::vector<std::thread> writers;
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed.
    std::vector<std::string> failures(kPlayers);
    for (int p = 0; p < kPlayers; ++p) {
        writers.emplace_back([&, p] {
            const std::string uid = "u" + std::to_string(p);
            for (int i = 1; i <= kSaves; ++i) {
                // Each round sends an even number and then the odd one below it. In round 5 that
                // is 10, which lands, then 9, which must be refused and still answer 10.
                const SaveOutcome fresh =
                    _storage->SaveDocument(Save(uid, i * 2, false, i * 10 + p));
                // Carries zero taps, so a stale save that landed would also show in the Taps key
                // checked at the end.
                const SaveOutcome stale = _storage->SaveDocument(Save(uid, i * 2 - 1));
                if (!fresh.Stored || fresh.Sequence != i * 2 || stale.Stored ||
                    stale.Sequence != i * 2) {
                    failures[p] = fmt::format("save {}: {}/{} then {}/{}", i, fresh.Stored,
                                              fresh.Sequence, stale.Stored, stale.Sequence);
                    return;
                }
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    // Compared with empty strings, so a mismatch prints the text of the first wrong round of each
    // player.
    EXPECT_EQ(failures, std::vector<std::string>(kPlayers));
    std::map<std::string, LeaderboardEntry> entries;
    _storage->ForEachLeaderboardEntry(
        [&](const LeaderboardEntry& e) { entries.emplace(e.Uid, e); });
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kPlayers));
    const std::size_t taps = StatisticIndex(protocol::LeaderboardStatistic::Taps);
    for (int p = 0; p < kPlayers; ++p) {
        const LeaderboardEntry& entry = entries.at("u" + std::to_string(p));
        EXPECT_EQ(entry.Sequence, kSaves * 2);
        // The last fresh save decides the key: player 3 ends with 30 * 10 + 3 = 303 taps, and the
        // added player number tells the players apart.
        EXPECT_EQ(entry.Keys[taps].Primary, kSaves * 10 + p);
        EXPECT_EQ(entry.PlayerName, "Player-u" + std::to_string(p));
    }
}

TEST_P(StorageTest, BansSurviveSavesAndShowInEntries) {
    _storage->SaveDocument(Save("u1", 1));
    _storage->SetBanned("u1", true);
    // This request sets no ban, so the flag in the outcome comes from what SetBanned recorded.
    const SaveOutcome outcome = _storage->SaveDocument(Save("u1", 2));
    EXPECT_TRUE(outcome.Banned);
    EXPECT_TRUE(_storage->LoadDocument("u1")->Banned);
    EXPECT_TRUE(_storage->IsBanned("u1"));
    EXPECT_EQ(_storage->BannedUids(), std::vector<std::string>{"u1"});
    std::vector<LeaderboardEntry> entries;
    _storage->ForEachLeaderboardEntry([&](const LeaderboardEntry& e) { entries.push_back(e); });
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].Banned);
    _storage->SetBanned("u1", false);
    EXPECT_FALSE(_storage->LoadDocument("u1")->Banned);
}

TEST_P(StorageTest, EntriesCarryNameSequenceAndKeys) {
    _storage->SaveDocument(Save("u1", 7, false, 1234));
    std::vector<LeaderboardEntry> entries;
    _storage->ForEachLeaderboardEntry([&](const LeaderboardEntry& e) { entries.push_back(e); });
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].PlayerName, "Player-u1");
    EXPECT_EQ(entries[0].Sequence, 7);
    EXPECT_EQ(entries[0].Keys[StatisticIndex(protocol::LeaderboardStatistic::Taps)].Primary, 1234);
}

TEST_P(StorageTest, ImportKeepsStoredPlayersAndTakesBans) {
    SaveRequest banned = Save("u2", 9, false, 20);
    // An import takes the ban from the entry, with no call to SetBanned.
    banned.Entry.Banned = true;
    // The answer lists the uids that were not taken, so empty means that all landed.
    EXPECT_TRUE(_storage->ImportDocuments({Save("u1", 4, false, 10), banned}).empty());
    EXPECT_EQ(_storage->LoadDocument("u1")->Sequence, 4);
    EXPECT_EQ(_storage->LoadDocument("u2")->Sequence, 9);
    EXPECT_EQ(_storage->BannedUids(), std::vector<std::string>{"u2"});
    std::map<std::string, std::int64_t> taps;
    _storage->ForEachLeaderboardEntry([&](const LeaderboardEntry& e) {
        taps[e.Uid] = e.Keys[StatisticIndex(protocol::LeaderboardStatistic::Taps)].Primary;
    });
    EXPECT_EQ(taps, (std::map<std::string, std::int64_t>{{"u1", 10}, {"u2", 20}}));

    // u2 is stored already, and u3 comes twice: the first u3 and nothing of u2 lands.
    const auto stored =
        _storage->ImportDocuments({Save("u3", 1, false, 30), Save("u2", 10), Save("u3", 2)});
    // Compared as sets, because the order of the refused uids does not matter.
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()),
              (std::set<std::string>{"u2", "u3"}));
    // Unlike a save, an import does not weigh sequences: u2 keeps 9 although 10 was offered, and
    // u3 keeps the 1 that came first in the batch.
    EXPECT_EQ(_storage->LoadDocument("u2")->Sequence, 9);
    EXPECT_EQ(_storage->LoadDocument("u3")->Sequence, 1);
}

// The leaderboard keys live apart from the documents: each save keeps them exactly, whatever
// the numbers and whatever the name holds.
TEST_P(StorageTest, LeaderboardKeysComeBackExactly) {
    struct Case {
        std::string Name;
        BigDoubleStruct Gold;
        std::int64_t Taps;
    };
    // The names hold characters that PostgreSQL's COPY text format treats specially, where a bare
    // \N means null, as well as quotes, multi-byte characters and an empty name. 1/3 and 0.1 + 0.2
    // change if they are written with too few digits, and the integer limits would not survive a
    // detour through a double.
    const Case cases[] = {
        {"tab\there, back\\slash \\N and\nnew line", {1.0 / 3.0, 7}, 0},
        {"\"quoted\" \u00e9t\u00e9 \U0001F600",
         {-2.5e-300, -12},
         std::numeric_limits<std::int64_t>::max()},
        {"", {std::numeric_limits<double>::max(), 308}, std::numeric_limits<std::int64_t>::min()},
        {"plain", {0.1 + 0.2, 0}, -1},
    };
    std::map<std::string, LeaderboardEntry> expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string uid = fmt::format("k{}", i);
        // Set in the text: stores written before the range check may hold negative values, and
        // the game's encoder refuses to write them.
        auto document = testing::MakeDocument(cases[i].Name, uid + "@b.org", {});
        document["Statistic"]["TotalMinedGold"]["Mantissa"] = cases[i].Gold.Mantissa;
        document["Statistic"]["TotalMinedGold"]["Exponent"] = cases[i].Gold.Exponent;
        document["Statistic"]["Taps"] = cases[i].Taps;
        SaveRequest request{uid, document.dump(), EntryFromDocument(uid, document), 3, false};
        // EntryFromDocument is given only the uid and the document, so the number is set by hand.
        // It must equal the request's own 3 for whole entries to compare equal.
        request.Entry.Sequence = 3;
        expected[uid] = request.Entry;
        if (i % 2 == 0) {  // both ways in
            _storage->SaveDocument(request);
        } else {
            _storage->ImportDocuments({request});
        }
    }
    std::map<std::string, LeaderboardEntry> read;
    _storage->ForEachLeaderboardEntry([&](LeaderboardEntry&& e) { read[e.Uid] = std::move(e); });
    EXPECT_EQ(read, expected);
}

TEST_P(StorageTest, ARefreshTokenRotatesOnceAndFamiliesRevokeTogether) {
    _storage->InsertRefreshToken({"h1", "f1", "u1", 100, false, false});
    _storage->InsertRefreshToken({"h3", "f2", "u1", 100, false, false});
    // One rotation does three things that must land together: h1 becomes used, its answer is kept
    // and h2 is inserted.
    EXPECT_TRUE(_storage->RotateRefreshToken("h1", {50, "sealed-1"}, {"h2", "f1", "u1", 100}));
    // The loser of a race writes nothing: neither its answer nor its next token.
    EXPECT_FALSE(_storage->RotateRefreshToken("h1", {51, "sealed-x"}, {"hx", "f1", "u1", 100}));
    EXPECT_FALSE(_storage->FindRefreshToken("hx"));
    EXPECT_TRUE(_storage->FindRefreshToken("h1")->Used);
    EXPECT_FALSE(_storage->FindRefreshToken("h2")->Used);
    const auto answer = _storage->FindRefreshAnswer("h1");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->UsedAt, 50);
    EXPECT_EQ(answer->Sealed, "sealed-1");

    _storage->RevokeRefreshFamily("f1", 1000);
    EXPECT_TRUE(_storage->FindRefreshToken("h2")->Revoked);
    // h2 was never used; it is refused because its family is revoked.
    EXPECT_FALSE(_storage->RotateRefreshToken("h2", {60, "s"}, {"h4", "f1", "u1", 100}));
    EXPECT_FALSE(_storage->FindRefreshToken("h3")->Revoked);
    EXPECT_FALSE(_storage->FindRefreshToken("nope"));
    _storage->RevokeRefreshFamily("f2", 2000);
    // f1 was revoked at 1000 and falls before the limit, f2 at 2000 after it.
    const auto revoked = _storage->RevokedFamiliesSince(1500);
    ASSERT_EQ(revoked.size(), 1u);
    EXPECT_EQ(revoked[0].Family, "f2");
    EXPECT_EQ(revoked[0].RevokedAt, 2000);

    // Answers are kept only briefly: a rotation a minute later drops the old one.
    _storage->InsertRefreshToken({"h5", "f3", "u1", 100, false, false});
    // h1 was answered at 50 and this rotation happens at 200, far enough apart for the old answer
    // to go.
    EXPECT_TRUE(_storage->RotateRefreshToken("h5", {200, "sealed-5"}, {"h6", "f3", "u1", 100}));
    EXPECT_FALSE(_storage->FindRefreshAnswer("h1"));
}

TEST_P(StorageTest, TheClockIsThisMachinesWithinASecond) {
    const auto local = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // The tolerance is in microseconds, 1e6 being one second, and includes the time the call
    // itself takes.
    EXPECT_NEAR(static_cast<double>(_storage->ClockMicros()), static_cast<double>(local), 1e6);
}

TEST_P(StorageTest, InstallsAndSettings) {
    EXPECT_FALSE(_storage->HasInstall("a@b.org", "com.x"));
    _storage->RecordInstall("a@b.org", "com.x");
    // Recording the same install again must be harmless, while setting a key again replaces its
    // value.
    _storage->RecordInstall("a@b.org", "com.x");
    EXPECT_TRUE(_storage->HasInstall("a@b.org", "com.x"));
    EXPECT_FALSE(_storage->HasInstall("a@b.org", "com.y"));
    EXPECT_FALSE(_storage->GetSetting("k"));
    _storage->SetSetting("k", "1");
    _storage->SetSetting("k", "2");
    EXPECT_EQ(_storage->GetSetting("k"), "2");
}

TEST_P(StorageTest, ReopeningKeepsEveryDocument) {
    for (int i = 0; i < 200; ++i) {
        // Each player gets a different number, so documents swapped between players would show.
        _storage->SaveDocument(Save("u" + std::to_string(i), i + 1));
    }
    // The first handle is closed before the store is opened again, so what is read next must come
    // from what was kept.
    _storage.reset();
    _storage = _store->Open();
    for (int i = 0; i < 200; ++i) {
        const auto stored = _storage->LoadDocument("u" + std::to_string(i));
        ASSERT_TRUE(stored) << i;
        EXPECT_EQ(stored->Sequence, i + 1);
        // Parsed rather than compared as text, so only the content has to match.
        EXPECT_EQ(nlohmann::json::parse(stored->Text)["System"]["PlayerName"],
                  "Player-u" + std::to_string(i));
    }
}

DEEPVEIN_ON_EVERY_STORE(StorageTest);

}  // namespace
}  // namespace deepvein::backend
