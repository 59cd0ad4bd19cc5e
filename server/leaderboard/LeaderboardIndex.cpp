#include "server/leaderboard/LeaderboardIndex.h"

#include <algorithm>
#include <atomic>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <mutex>
#include <shared_mutex>
#include <unordered_set>

namespace deepvein::backend {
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
    RowText(RowText&& other) noexcept : _text(other._text.exchange(nullptr)) {}
    RowText& operator=(RowText&&) = delete;
    ~RowText() { Reset(); }

    const std::string& Get(const LeaderboardEntry& entry) const {
        if (const std::string* text = _text.load(std::memory_order_acquire)) {
            return *text;
        }
        auto made = std::make_unique<const std::string>(RowJson(entry));
        const std::string* expected = nullptr;
        if (_text.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) {
            return *made.release();
        }
        return *expected;
    }

    void Reset() { delete _text.exchange(nullptr); }

private:
    mutable std::atomic<const std::string*> _text{nullptr};
};

LeaderboardIndex::LeaderboardIndex() : _trees(std::make_unique<Trees>(&_entries)) {}

LeaderboardIndex::~LeaderboardIndex() = default;

void LeaderboardIndex::Insert(Slot slot) {
    const LeaderboardEntry& entry = _entries[slot];
    if (entry.Banned) {
        return;
    }
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        _trees->ByStatistic[i].insert(Key{entry.Keys[i], slot});
    }
}

void LeaderboardIndex::Erase(Slot slot) {
    const LeaderboardEntry& entry = _entries[slot];
    if (entry.Banned) {
        return;
    }
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        _trees->ByStatistic[i].erase(Key{entry.Keys[i], slot});
    }
}

void LeaderboardIndex::SetBannedLocked(Slot slot, bool banned) {
    LeaderboardEntry& entry = _entries[slot];
    if (entry.Banned == banned) {
        return;
    }
    Erase(slot);
    entry.Banned = banned;
    Insert(slot);
    if (banned) {
        _banned.insert(entry.Uid);
    } else {
        _banned.erase(entry.Uid);
    }
}

void LeaderboardIndex::Upsert(const LeaderboardEntry& entry) {
    std::unique_lock lock(_mutex);
    auto [it, added] = _slots.try_emplace(entry.Uid, static_cast<Slot>(_entries.size()));
    const Slot slot = it->second;
    if (added) {
        LeaderboardEntry stored = entry;
        stored.Banned = false;
        _entries.push_back(std::move(stored));
        _rowTexts.emplace_back();
        Insert(slot);
    } else {
        if (entry.Sequence <= _entries[slot].Sequence) {
            return;
        }
        const bool wasBanned = _entries[slot].Banned;
        Erase(slot);
        _entries[slot] = entry;
        _entries[slot].Banned = wasBanned;
        _rowTexts[slot].Reset();
        Insert(slot);
    }
    SetBannedLocked(slot, entry.Banned);
}

void LeaderboardIndex::SetBanned(const std::string& uid, bool banned) {
    std::unique_lock lock(_mutex);
    if (auto it = _slots.find(uid); it != _slots.end()) {
        SetBannedLocked(it->second, banned);
    }
}

void LeaderboardIndex::SyncBans(const std::vector<std::string>& banned) {
    const std::unordered_set<std::string> wanted(banned.begin(), banned.end());
    std::unique_lock lock(_mutex);
    std::vector<std::string> lifted;
    for (const std::string& uid : _banned) {
        if (!wanted.contains(uid)) {
            lifted.push_back(uid);
        }
    }
    for (const std::string& uid : lifted) {
        SetBannedLocked(_slots.at(uid), false);
    }
    for (const std::string& uid : wanted) {
        if (auto it = _slots.find(uid); it != _slots.end()) {
            SetBannedLocked(it->second, true);
        }
    }
}

std::vector<LeaderboardEntry> LeaderboardIndex::Top(std::size_t statistic,
                                                    std::size_t limit) const {
    std::shared_lock lock(_mutex);
    std::vector<LeaderboardEntry> rows;
    const Tree& tree = _trees->ByStatistic.at(statistic);
    for (auto it = tree.begin(); it != tree.end() && rows.size() < limit; ++it) {
        rows.push_back(_entries[it->Slot]);
    }
    return rows;
}

std::optional<std::size_t> LeaderboardIndex::Rank(std::size_t statistic,
                                                  const std::string& uid) const {
    std::shared_lock lock(_mutex);
    return RankLocked(statistic, uid);
}

std::optional<std::size_t> LeaderboardIndex::RankLocked(std::size_t statistic,
                                                        const std::string& uid) const {
    auto it = _slots.find(uid);
    if (it == _slots.end() || _entries[it->second].Banned) {
        return std::nullopt;
    }
    const Tree& tree = _trees->ByStatistic.at(statistic);
    return tree.order_of_key(Key{_entries[it->second].Keys[statistic], it->second}) + 1;
}

LeaderboardPage LeaderboardIndex::Page(std::size_t statistic, std::size_t limit,
                                       const std::string& caller) const {
    std::shared_lock lock(_mutex);
    LeaderboardPage page;
    const Tree& tree = _trees->ByStatistic.at(statistic);
    constexpr std::size_t kTypicalRowBytes = 512;
    page.RowsJson.reserve(std::min(limit, tree.size()) * kTypicalRowBytes);
    for (auto it = tree.begin(); it != tree.end() && page.Count < limit; ++it) {
        if (page.Count++ != 0) {
            page.RowsJson += ',';
        }
        page.RowsJson += _rowTexts[it->Slot].Get(_entries[it->Slot]);
    }
    page.OwnRank = RankLocked(statistic, caller);
    return page;
}

std::size_t LeaderboardIndex::Size() const {
    std::shared_lock lock(_mutex);
    return _slots.size();
}

}  // namespace deepvein::backend
