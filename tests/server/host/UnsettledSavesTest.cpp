// A save that the database committed while its answer was lost (the database killed between
// its commit and its reply) fails for the player, so the boards never took it: they miss it
// until the player saves again, unless it is read back once the store answers.

#include <gtest/gtest.h>

#include "server/documents/DocumentService.h"
#include "server/host/UnsettledSaves.h"
#include "server/leaderboard/LeaderboardIndex.h"
#include "tests/server/support/Documents.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend {
namespace {

// The position of the Taps board in the index. The saves here differ in their taps, so this is the
// board on which a lost save shows.
constexpr std::size_t kTaps = 1;

// A store that can lose the answer of a committed save, and be away for reads.
class FlakyStorage : public Storage {
public:
    // Keeps a reference only, so the inner store has to outlive this object.
    explicit FlakyStorage(Storage& inner) : _inner(inner) {}

    // Works once: the next save clears it.
    bool LoseNextAnswer = false;
    // Lasts until it is set back, and affects LoadDocument alone.
    bool Away = false;

    SaveOutcome SaveDocument(const SaveRequest& request) override {
        // The inner store commits before the error is thrown. Throwing first would model a save
        // that never happened, which leaves nothing to read back.
        const SaveOutcome outcome = _inner.SaveDocument(request);
        if (LoseNextAnswer) {
            // Cleared before the throw, since nothing after it runs.
            LoseNextAnswer = false;
            throw StorageError("postgresql: connection lost");
        }
        return outcome;
    }
    std::optional<StoredDocument> LoadDocument(const std::string& uid) override {
        if (Away) {
            throw StorageError("postgresql: connection refused");
        }
        return _inner.LoadDocument(uid);
    }
    // From here on calls pass through unchanged, whatever the two switches say.
    bool IsBanned(const std::string& uid) override { return _inner.IsBanned(uid); }
    SaveContext LoadSaveContext(const std::string& uid) override {
        return _inner.LoadSaveContext(uid);
    }
    std::vector<KeptDocument> KeptDocuments() override { return _inner.KeptDocuments(); }
    std::optional<KeptDocument> FindKeptDocument(const std::string& u, std::int64_t s) override {
        return _inner.FindKeptDocument(u, s);
    }
    std::vector<ProgressFlag> ProgressFlags() override { return _inner.ProgressFlags(); }
    bool ClearProgressFlag(const std::string& u) override { return _inner.ClearProgressFlag(u); }

    bool CreateAccount(const Account& a) override { return _inner.CreateAccount(a); }
    std::optional<Account> FindAccountByEmail(const std::string& e) override {
        return _inner.FindAccountByEmail(e);
    }
    std::optional<Account> FindAccount(const std::string& u) override {
        return _inner.FindAccount(u);
    }
    void SetBanned(const std::string& u, bool b) override { _inner.SetBanned(u, b); }
    std::vector<std::string> BannedUids() override { return _inner.BannedUids(); }
    void InsertRefreshToken(const RefreshToken& t) override { _inner.InsertRefreshToken(t); }
    std::optional<RefreshToken> FindRefreshToken(const std::string& h) override {
        return _inner.FindRefreshToken(h);
    }
    bool RotateRefreshToken(const std::string& h, const RefreshAnswer& a,
                            const RefreshToken& n) override {
        return _inner.RotateRefreshToken(h, a, n);
    }
    std::optional<RefreshAnswer> FindRefreshAnswer(const std::string& h) override {
        return _inner.FindRefreshAnswer(h);
    }
    void RevokeRefreshFamily(const std::string& f, std::int64_t at) override {
        _inner.RevokeRefreshFamily(f, at);
    }
    std::vector<RevokedFamily> RevokedFamiliesSince(std::int64_t since) override {
        return _inner.RevokedFamiliesSince(since);
    }
    std::int64_t ClockMicros() override { return _inner.ClockMicros(); }
    void ForEachLeaderboardEntry(const std::function<void(LeaderboardEntry&&)>& visit) override {
        _inner.ForEachLeaderboardEntry(visit);
    }
    std::unique_ptr<DocumentImport> BeginImport() override { return _inner.BeginImport(); }
    void BackupTo(const std::string& f) override { _inner.BackupTo(f); }
    void RestoreFrom(const std::string& f) override { _inner.RestoreFrom(f); }
    void RecordInstall(const std::string& e, const std::string& g) override {
        _inner.RecordInstall(e, g);
    }
    bool HasInstall(const std::string& e, const std::string& g) override {
        return _inner.HasInstall(e, g);
    }
    std::optional<std::string> GetSetting(const std::string& k) override {
        return _inner.GetSetting(k);
    }
    void SetSetting(const std::string& k, const std::string& v) override {
        _inner.SetSetting(k, v);
    }

private:
    Storage& _inner;
};

// Builds the request as the service receives it, with no HTTP server in between, so the header
// names are already in lower case.
HttpRequest SaveRequestOf(const std::string& uid, std::int64_t taps, std::int64_t sequence) {
    protocol::StatisticSync statistic;
    statistic.Taps = taps;
    HttpRequest request;
    request.Headers = {{"content-type", "application/json"},
                       {"save-sequence", std::to_string(sequence)}};
    request.Body = testing::MakeDocument(uid, uid + "@b.org", statistic).dump();
    return request;
}

class UnsettledSavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loading an empty set marks the index as loaded, as it is once a server has finished
        // starting.
        _index.Load({});
        // Player b leads with 20 taps and a is second with 10, so a's later save of 30 has to
        // change the order to be noticed.
        for (const auto& [uid, taps] : {std::pair{"a", 10}, std::pair{"b", 20}}) {
            ASSERT_EQ(_documents.Write(uid, uid, SaveRequestOf(uid, taps, 1)).Status, 200);
        }
        ASSERT_EQ(TapsRank("a"), 2u);
        _flaky.LoseNextAnswer = true;
        // The store takes the 30 taps, but the error leaves Write before the index hears of them.
        // From here the store and the boards disagree, and each test starts in that state.
        EXPECT_THROW(_documents.Write("a", "a", SaveRequestOf("a", 30, 2)), StorageError);
        // Asked of the inner store directly, so the answer does not depend on the flaky wrapper.
        ASSERT_EQ(_storage->LoadDocument("a")->Sequence, 2);  // committed all the same
    }

    // Ranks count from 1, so 0 can stand for a player who is not on the board.
    std::size_t TapsRank(const std::string& uid) {
        return _index.Page(kTaps, 1, uid).OwnRank.value_or(0);
    }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. The storage is opened from the test store, the wrapper refers to the storage, and
    // the service at the end refers to most of what stands above it.
    std::unique_ptr<testing::TestStore> _testStore =
        testing::TestStore::Create(testing::StoreKind::Sqlite);
    std::unique_ptr<Storage> _storage = _testStore->Open();
    FlakyStorage _flaky{*_storage};
    LeaderboardIndex _index;
    UnsettledSaves _unsettled;
    const ServerClock _clock;
    // The callback is how a save with an unknown outcome gets onto the list: the service passes
    // the player's id, and Settle later works through the ids noted.
    DocumentService _documents{
        _flaky, _index, _clock, {}, [this](const std::string& uid) { _unsettled.Note(uid); }};
};

TEST_F(UnsettledSavesTest, ASaveCommittedWithItsAnswerLostReachesTheBoards) {
    EXPECT_EQ(TapsRank("a"), 2u);  // what the boards showed until the player saved again
    // Reads a's document back from the store and puts it into the index, where 30 taps now beat
    // b's 20.
    _unsettled.Settle(_flaky, _index);
    EXPECT_EQ(TapsRank("a"), 1u);
    EXPECT_EQ(_index.Page(kTaps, 1, "a").Count, 1u);
}

TEST_F(UnsettledSavesTest, PlayersWaitWhileTheStoreIsAwayAndSettleOnceItAnswers) {
    _flaky.Away = true;
    // The failed read must neither escape from Settle, which would end the test, nor drop the
    // player from the list, or the second call would have nobody left to settle.
    _unsettled.Settle(_flaky, _index);
    EXPECT_EQ(TapsRank("a"), 2u);
    _flaky.Away = false;
    _unsettled.Settle(_flaky, _index);
    EXPECT_EQ(TapsRank("a"), 1u);
}

}  // namespace
}  // namespace deepvein::backend
