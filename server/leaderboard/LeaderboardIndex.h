#pragma once

// The leaderboards in memory: per statistic an ordered list with ranks (RankedList) of the
// players who are not banned, so the best N and any player's rank cost O(log n + N) at a million
// players. Kept in
// step with the store: loaded from it in bulk at start, updated after every committed save and
// ban.
// Each player's row text is made when an answer first shows it and kept until the player's next
// save, so answering the best N copies N texts and builds no JSON.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "server/leaderboard/LeaderboardEntry.h"
#include "server/leaderboard/LeaderboardPage.h"
#include "server/leaderboard/Leaderboards.h"
#include "server/leaderboard/WriterFirstMutex.h"

namespace deepvein::backend {

class LeaderboardIndex : public Leaderboards {
public:
    LeaderboardIndex();
    ~LeaderboardIndex() override;
    LeaderboardIndex(const LeaderboardIndex&) = delete;
    LeaderboardIndex& operator=(const LeaderboardIndex&) = delete;

    // Replaces the contents with the store's entries, one per player with its ban, and makes
    // the index ready. Built on several threads before the lock is taken, so answers and saves
    // wait only for the swap; saves and bans that came in meanwhile stay where they are newer.
    void Load(std::vector<LeaderboardEntry> entries);
    // False until the first Load: until then the index holds only what came in since the
    // start, and a leaderboard answered from it would be partial.
    bool Ready() const override;

    // Takes the entry unless the index already holds a later save of that player, so saves that
    // commit in one order and arrive here in another cannot roll a player back.
    void Upsert(const LeaderboardEntry& entry) override;
    void SetBanned(const std::string& uid, bool banned) override;
    // Makes exactly `banned` (of the known players) the banned ones.
    void SyncBans(const std::vector<std::string>& banned) override;

    // Players not banned, best first: by the statistic's score, then by identifier.
    std::vector<LeaderboardEntry> Top(std::size_t statistic, std::size_t limit) const;
    // 1 for the best; nothing for a banned or unknown player.
    std::optional<std::size_t> Rank(std::size_t statistic, const std::string& uid) const;
    // Top's rows as JSON text and the caller's Rank, read together. Takes only the shared lock,
    // so answers run side by side and never wait on storage.
    LeaderboardPage Page(std::size_t statistic, std::size_t limit,
                         const std::string& caller) const override;
    std::size_t Size() const override;
    bool AnswersFromMemory() const override { return true; }

private:
    struct Rankings;
    class RowText;
    using Slot = std::uint32_t;

    void UpsertLocked(const LeaderboardEntry& entry);
    void Insert(Slot slot);
    void Erase(Slot slot);
    void SetBannedLocked(Slot slot, bool banned);
    std::optional<std::size_t> RankLocked(std::size_t statistic, const std::string& uid) const;

    mutable WriterFirstMutex _mutex;
    std::vector<LeaderboardEntry> _entries;
    std::unordered_map<std::string, Slot> _slots;
    std::unordered_set<std::string> _banned;  // known players currently banned
    std::unique_ptr<Rankings> _rankings;
    std::vector<RowText> _rowTexts;  // beside _entries, slot for slot
    std::atomic<bool> _ready{false};
};

}  // namespace deepvein::backend
