#pragma once

// The leaderboards in Redis, shared by every server on one store. Per statistic a sorted set
// whose members are RankText (all scores 0, so Redis orders them by bytes: exactly the
// leaderboard order) of the players not banned; beside them a hash of each player's row text and
// one of each player's sequence, ban and rank prefixes. Every change is one Lua script, so a
// reader never sees a player half updated, and answering a page is one round trip.
//
// The best rows of each statistic are the same for every caller: each server keeps the best
// hundred with the statistic's version, which every change that reaches the shown rows raises,
// and reads them again only when it moved (or after `rowsFor`, for writers that do not raise
// it). A page is one round trip: the caller's rank, always read, and the version checked, with
// the rows only when they changed.
//
// Rebuild makes the whole set again from the store under new keys with bulk commands while the
// servers keep answering and saving from the live keys (saves and bans meanwhile are noted and
// replayed into the new keys), then swaps the new keys in atomically. The boards are trusted only
// when they were built on the primary that answers now: after a failover or a restart (either may
// have lost the last writes) or a save that could not reach Redis, they are rebuilt, and answer
// from what Redis still holds meanwhile.

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "server/backend/redis/LoopRedis.h"
#include "server/backend/redis/RedisClient.h"
#include "server/leaderboard/Leaderboards.h"

namespace deepvein::backend {

class RedisLeaderboards : public Leaderboards {
public:
    using EntrySource = std::function<void(const std::function<void(const LeaderboardEntry&)>&)>;

    // `rowsFor`: how long a page's rows are kept here at most (0: read every time).
    explicit RedisLeaderboards(RedisClient& redis,
                               std::chrono::milliseconds rowsFor = std::chrono::milliseconds(250));
    ~RedisLeaderboards() override;

    void Upsert(const LeaderboardEntry& entry) override;
    void SetBanned(const std::string& uid, bool banned) override;
    void SyncBans(const std::vector<std::string>& banned) override;
    LeaderboardPage Page(std::size_t statistic, std::size_t limit,
                         const std::string& caller) const override;
    bool PageOnLoop(IoLoop& loop, std::size_t statistic, std::size_t limit,
                    const std::string& caller,
                    std::function<void(std::optional<LeaderboardPage>)> done) const override;
    // Drops the loops' own connections; once the transport's loops have stopped.
    void CloseLoopConnections() { _loopRedis.Close(); }
    std::size_t Size() const override;
    bool AnswersFromMemory() const override { return false; }
    // True while Redis holds boards at all (as last seen by Built, NeedsRebuild or Rebuild),
    // even ones waiting for a rebuild.
    bool Ready() const override { return _present.load(); }

    // Builds the boards from `source` (the store's ForEachLeaderboardEntry) and swaps them in.
    // False, doing nothing, when another rebuild is running. Returns the players loaded.
    bool Rebuild(const EntrySource& source, std::size_t* loaded = nullptr);
    // True when the boards were built on the primary Redis answers from now, by a rebuild that
    // began after the last save that could not reach Redis (that save itself is committed and
    // acknowledged). False at first, after Redis lost its data, restarted or failed over.
    bool Built() const;
    // Not Built, and no rebuild running anywhere.
    bool NeedsRebuild();

private:
    struct Keys;
    struct BuiltState {
        bool Present = false;   // there are live boards
        bool Current = false;   // and Built holds
        bool Building = false;  // a rebuild runs, here or on another server
    };

    BuiltState Look() const;
    struct KeptRows;
    // A page's script call, and what its reply makes of it.
    struct PageCall {
        std::chrono::steady_clock::time_point At;
        std::shared_ptr<const KeptRows> Kept;
        std::size_t Read = 0;
        std::vector<std::string> Args;
    };
    PageCall StartPage(std::size_t statistic, std::size_t limit, const std::string& caller) const;
    LeaderboardPage FinishPage(std::size_t statistic, std::size_t limit, PageCall call,
                               const RedisReply& reply) const;
    void BulkLoad(const std::vector<LeaderboardEntry>& entries, const RedisCommand& renew);

    RedisClient& _redis;
    std::unique_ptr<const Keys> _keys;
    mutable std::atomic<bool> _present{false};
    // Redis's clock less ours, in ms, as last measured; and when (on Redis's clock, with a
    // margin) the last save that could not reach Redis failed, 0 when none since a rebuild.
    mutable std::atomic<std::int64_t> _clockOffsetMs{0};
    mutable std::atomic<std::int64_t> _missedAtMs{0};

    // The best rows of one statistic as one text, for every page up to Read rows.
    struct KeptRows {
        std::chrono::steady_clock::time_point At;
        std::size_t Read = 0;           // rows asked for; fewer came when the board is smaller
        std::string Version;            // the statistic's version they were read at
        std::string Text;               // the rows' texts joined by commas
        std::vector<std::size_t> Ends;  // where each row's text ends in Text
    };
    static constexpr std::size_t kKeptRows = 100;

    std::chrono::milliseconds _rowsFor;
    mutable std::mutex _cacheMutex;
    mutable std::array<std::shared_ptr<const KeptRows>, kStatisticCount> _kept;  // by statistic
    mutable LoopRedis _loopRedis{_redis};
};

}  // namespace deepvein::backend
