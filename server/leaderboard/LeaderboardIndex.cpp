#include "server/leaderboard/LeaderboardIndex.h"

#include <algorithm>
#include <atomic>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <mutex>
#include <shared_mutex>
#include <unordered_set>

namespace deepvein::server {
namespace {

struct Key {
    protocol::LeaderboardKey Value;
    std::uint32_t Slot = 0;
};

// The leaderboard order; identifiers for ties are looked up through the slot so keys stay small.
struct KeyOrder {
    const std::vector<LeaderboardEntry>* Entries = nullptr;

    bool operator()(const Key& a, const Key& b) const {
        if (a.Slot == b.Slot) {
            return false;
        }
        return protocol::RanksBefore(a.Value, (*Entries)[a.Slot].Uid, b.Value,
                                     (*Entries)[b.Slot].Uid);
    }
};

// libstdc++'s policy-based red-black tree keeps subtree sizes: rank and k-th in O(log n).
using Tree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, KeyOrder, __gnu_pbds::rb_tree_tag,
                              __gnu_pbds::tree_order_statistics_node_update>;

}  // namespace

struct LeaderboardIndex::Trees {
    explicit Trees(const std::vector<LeaderboardEntry>* entries) {
        ByStatistic.reserve(kStatisticCount);
        for (std::size_t i = 0; i < kStatisticCount; ++i) {
            ByStatistic.emplace_back(KeyOrder{entries});
        }
    }
    std::vector<Tree> ByStatistic;
};

// One player's row text, made by the first answer that shows the player. Readers hold the shared
// lock and may race to make it: one text wins, the others are dropped. It is reset only under
// the unique lock, when no reader can be holding it.
class LeaderboardIndex::RowText {
public:
    RowText() = default;
    RowText(RowText&& other) noexcept : text_(other.text_.exchange(nullptr)) {}
    RowText& operator=(RowText&&) = delete;
    ~RowText() { Reset(); }

    const std::string& Get(const LeaderboardEntry& entry) const {
        if (const std::string* text = text_.load(std::memory_order_acquire)) {
            return *text;
        }
        auto made = std::make_unique<const std::string>(RowJson(entry));
        const std::string* expected = nullptr;
        if (text_.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) {
            return *made.release();
        }
        return *expected;
    }

    void Reset() { delete text_.exchange(nullptr); }

private:
    mutable std::atomic<const std::string*> text_{nullptr};
};

LeaderboardIndex::LeaderboardIndex() : trees_(std::make_unique<Trees>(&entries_)) {}

LeaderboardIndex::~LeaderboardIndex() = default;

void LeaderboardIndex::Insert(Slot slot) {
    const LeaderboardEntry& entry = entries_[slot];
    if (entry.Banned) {
        return;
    }
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        trees_->ByStatistic[i].insert(Key{entry.Keys[i], slot});
    }
}

void LeaderboardIndex::Erase(Slot slot) {
    const LeaderboardEntry& entry = entries_[slot];
    if (entry.Banned) {
        return;
    }
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        trees_->ByStatistic[i].erase(Key{entry.Keys[i], slot});
    }
}

void LeaderboardIndex::SetBannedLocked(Slot slot, bool banned) {
    LeaderboardEntry& entry = entries_[slot];
    if (entry.Banned == banned) {
        return;
    }
    Erase(slot);
    entry.Banned = banned;
    Insert(slot);
    if (banned) {
        banned_.insert(entry.Uid);
    } else {
        banned_.erase(entry.Uid);
    }
}

void LeaderboardIndex::Upsert(const LeaderboardEntry& entry) {
    std::unique_lock lock(mutex_);
    auto [it, added] = slots_.try_emplace(entry.Uid, static_cast<Slot>(entries_.size()));
    const Slot slot = it->second;
    if (added) {
        LeaderboardEntry stored = entry;
        stored.Banned = false;
        entries_.push_back(std::move(stored));
        rowTexts_.emplace_back();
        Insert(slot);
    } else {
        if (entry.Sequence <= entries_[slot].Sequence) {
            return;
        }
        const bool wasBanned = entries_[slot].Banned;
        Erase(slot);
        entries_[slot] = entry;
        entries_[slot].Banned = wasBanned;
        rowTexts_[slot].Reset();
        Insert(slot);
    }
    SetBannedLocked(slot, entry.Banned);
}

void LeaderboardIndex::SetBanned(const std::string& uid, bool banned) {
    std::unique_lock lock(mutex_);
    if (auto it = slots_.find(uid); it != slots_.end()) {
        SetBannedLocked(it->second, banned);
    }
}

void LeaderboardIndex::SyncBans(const std::vector<std::string>& banned) {
    const std::unordered_set<std::string> wanted(banned.begin(), banned.end());
    std::unique_lock lock(mutex_);
    std::vector<std::string> lifted;
    for (const std::string& uid : banned_) {
        if (!wanted.contains(uid)) {
            lifted.push_back(uid);
        }
    }
    for (const std::string& uid : lifted) {
        SetBannedLocked(slots_.at(uid), false);
    }
    for (const std::string& uid : wanted) {
        if (auto it = slots_.find(uid); it != slots_.end()) {
            SetBannedLocked(it->second, true);
        }
    }
}

std::vector<LeaderboardEntry> LeaderboardIndex::Top(std::size_t statistic,
                                                    std::size_t limit) const {
    std::shared_lock lock(mutex_);
    std::vector<LeaderboardEntry> rows;
    const Tree& tree = trees_->ByStatistic.at(statistic);
    for (auto it = tree.begin(); it != tree.end() && rows.size() < limit; ++it) {
        rows.push_back(entries_[it->Slot]);
    }
    return rows;
}

std::optional<std::size_t> LeaderboardIndex::Rank(std::size_t statistic,
                                                  const std::string& uid) const {
    std::shared_lock lock(mutex_);
    return RankLocked(statistic, uid);
}

std::optional<std::size_t> LeaderboardIndex::RankLocked(std::size_t statistic,
                                                        const std::string& uid) const {
    auto it = slots_.find(uid);
    if (it == slots_.end() || entries_[it->second].Banned) {
        return std::nullopt;
    }
    const Tree& tree = trees_->ByStatistic.at(statistic);
    return tree.order_of_key(Key{entries_[it->second].Keys[statistic], it->second}) + 1;
}

LeaderboardPage LeaderboardIndex::Page(std::size_t statistic, std::size_t limit,
                                       const std::string& caller) const {
    std::shared_lock lock(mutex_);
    LeaderboardPage page;
    const Tree& tree = trees_->ByStatistic.at(statistic);
    constexpr std::size_t kTypicalRowBytes = 512;
    page.RowsJson.reserve(std::min(limit, tree.size()) * kTypicalRowBytes);
    for (auto it = tree.begin(); it != tree.end() && page.Count < limit; ++it) {
        if (page.Count++ != 0) {
            page.RowsJson += ',';
        }
        page.RowsJson += rowTexts_[it->Slot].Get(entries_[it->Slot]);
    }
    page.OwnRank = RankLocked(statistic, caller);
    return page;
}

std::size_t LeaderboardIndex::Size() const {
    std::shared_lock lock(mutex_);
    return slots_.size();
}

}  // namespace deepvein::server
