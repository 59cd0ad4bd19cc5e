#pragma once

// The leaderboards in Redis, shared by every server on one store. Per statistic a sorted set
// whose members are RankText (all scores 0, so Redis orders them by bytes: exactly the
// leaderboard order) of the players not banned; beside them a hash of each player's row text and
// one of each player's sequence, ban and rank prefixes. Every change is one Lua script, so a
// reader never sees a player half updated, and answering a page is one round trip.
//
// The best rows of each page are the same for every caller: each server keeps them for a
// quarter of a second, so a crowd reading the boards costs Redis one rows read per page per
// server in that time, and a rank read each. Saves show within that quarter second.
//
// Rebuild makes the whole set again from the store under new keys while the servers keep
// answering and saving (saves meanwhile go to both), then swaps the new keys in atomically.

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "server/backend/redis/RedisClient.h"
#include "server/leaderboard/Leaderboards.h"

namespace deepvein::backend {

class RedisLeaderboards : public Leaderboards {
public:
    using EntrySource = std::function<void(const std::function<void(const LeaderboardEntry&)>&)>;

    // `rowsFor`: how long a page's rows are kept here (0: read every time).
    explicit RedisLeaderboards(RedisClient& redis,
                               std::chrono::milliseconds rowsFor = std::chrono::milliseconds(250));
    ~RedisLeaderboards() override;

    void Upsert(const LeaderboardEntry& entry) override;
    void SetBanned(const std::string& uid, bool banned) override;
    void SyncBans(const std::vector<std::string>& banned) override;
    LeaderboardPage Page(std::size_t statistic, std::size_t limit,
                         const std::string& caller) const override;
    std::size_t Size() const override;
    bool AnswersFromMemory() const override { return false; }

    // Builds the boards from `source` (the store's ForEachLeaderboardEntry) and swaps them in.
    // False, doing nothing, when another rebuild is running. Returns the players loaded.
    bool Rebuild(const EntrySource& source, std::size_t* loaded = nullptr);
    // True once a rebuild has completed on this Redis; false after Redis lost its data.
    bool Built() const;
    // True once, after a save's update could not reach Redis (the save itself is committed and
    // acknowledged): the boards miss it until the next rebuild.
    bool TakeMissedWrites() { return _missedWrites.exchange(false); }

private:
    struct Keys;

    RedisClient& _redis;
    std::unique_ptr<const Keys> _keys;
    std::atomic<bool> _missedWrites{false};

    struct CachedRows {
        std::chrono::steady_clock::time_point At;
        std::string Rows;
        std::size_t Count = 0;
    };
    std::chrono::milliseconds _rowsFor;
    mutable std::mutex _cacheMutex;
    mutable std::map<std::pair<std::size_t, std::size_t>, CachedRows> _cache;  // by page
};

}  // namespace deepvein::backend
