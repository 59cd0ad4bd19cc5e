#pragma once

// The leaderboards as the routes see them, whoever keeps them: the in-memory index of one
// server (LeaderboardIndex) or sorted sets in Redis shared by many (RedisLeaderboards). Both
// keep the same order and answer the same text.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/leaderboard/LeaderboardEntry.h"
#include "server/leaderboard/LeaderboardPage.h"

namespace deepvein::backend {

class IoLoop;

class Leaderboards {
public:
    virtual ~Leaderboards() = default;

    // Takes a committed save unless a later save of that player is already in, so saves that
    // arrive out of order cannot roll a player back. `entry.Banned` is the store's ban.
    virtual void Upsert(const LeaderboardEntry& entry) = 0;
    virtual void SetBanned(const std::string& uid, bool banned) = 0;
    // Makes exactly `banned` (of the known players) the banned ones.
    virtual void SyncBans(const std::vector<std::string>& banned) = 0;

    // The best `limit` players not banned (score, then identifier) as row texts, and the
    // caller's rank, read together.
    virtual LeaderboardPage Page(std::size_t statistic, std::size_t limit,
                                 const std::string& caller) const = 0;
    // Players known, banned or not.
    virtual std::size_t Size() const = 0;

    // True when Page never waits on I/O, so it may run on the server's I/O threads.
    virtual bool AnswersFromMemory() const = 0;
    // On `loop`'s thread, for boards that wait on I/O: starts the page there without blocking
    // and gives it to `done` on that thread, or nothing when that failed. False, calling
    // nothing, when these boards cannot now: then Page runs on a worker.
    virtual bool PageOnLoop(IoLoop& /*loop*/, std::size_t /*statistic*/, std::size_t /*limit*/,
                            const std::string& /*caller*/,
                            std::function<void(std::optional<LeaderboardPage>)> /*done*/) const {
        return false;
    }
    // False while the boards are still being filled at start: a Page then would be partial.
    virtual bool Ready() const { return true; }
};

}  // namespace deepvein::backend
