/*
 * Answers top lists and ranks from memory: each player has an entry in a slot, and each statistic
 * has an ordered list of keys that refer to slots. Writers take the unique lock and readers the
 * shared one; methods ending in Locked expect the caller to hold it. An entry is changed by Erase,
 * change, Insert, because its old values are needed to find its keys. Load builds a complete
 * replacement without the lock, swaps it in and replays what arrived meanwhile. Banned players
 * keep their slot but have no keys in the rankings.
 */
#include "server/leaderboard/LeaderboardIndex.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <compare>
#include <future>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <unordered_set>

#include "server/leaderboard/RankedList.h"

namespace deepvein::backend {
namespace {

struct Key {
    protocol::LeaderboardKey Value;
    std::uint32_t Slot = 0;
    // The identifier's first four bytes, big-endian: most ties are settled here, without a
    // look at the entry, which at a million players is a cache miss.
    std::uint32_t UidPrefix = 0;
};

// Shorter identifiers are padded with zeros: "AB" gives 0x41420000, below "ABC" at 0x41424300. The
// unsigned cast keeps the order the same as std::string's own comparison, which KeyOrder falls
// back on.
std::uint32_t UidPrefix(const std::string& uid) {
    std::uint32_t prefix = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        prefix = (prefix << 8) | (i < uid.size() ? static_cast<unsigned char>(uid[i]) : 0u);
    }
    return prefix;
}

Key KeyOf(const LeaderboardEntry& entry, std::size_t statistic, std::uint32_t slot,
          std::uint32_t uidPrefix) {
    return Key{entry.Keys[statistic], slot, uidPrefix};
}

// The leaderboard order (protocol::RanksBefore): score descending, then identifier ascending,
// the identifier read through the slot only when the prefixes tie.
struct KeyOrder {
    const std::vector<LeaderboardEntry>* Entries = nullptr;

    bool operator()(const Key& a, const Key& b) const {
        // Two keys of one slot are the same player, and a strict order must never place an element
        // before itself.
        if (a.Slot == b.Slot) {
            return false;
        }
        const std::partial_ordering order = a.Value <=> b.Value;
        if (order != std::partial_ordering::equivalent) {
            return order == std::partial_ordering::greater;
        }
        if (a.UidPrefix != b.UidPrefix) {
            return a.UidPrefix < b.UidPrefix;
        }
        return (*Entries)[a.Slot].Uid < (*Entries)[b.Slot].Uid;
    }
};

using Ranking = RankedList<Key, KeyOrder>;

// Runs `work(first, last)` on slices of [0, count), one per core.
template <class Work>
void OnEveryCore(std::size_t count, Work&& work) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::future<void>> slices;
    for (std::size_t c = 0; c < cores; ++c) {
        slices.push_back(std::async(std::launch::async,
                                    [&, c] { work(count * c / cores, count * (c + 1) / cores); }));
    }
    for (auto& slice : slices) {
        // Waits for the slice and rethrows what its work threw.
        slice.get();
    }
}

}  // namespace

// One ranking per statistic, at the statistic's index. Their order points to the entry vector
// itself, not to its elements, so growth of the vector does no harm, but the vector must outlive
// the rankings or be replaced in each order, as Load does.
struct LeaderboardIndex::Rankings {
    explicit Rankings(const std::vector<LeaderboardEntry>* entries) {
        ByStatistic.reserve(kStatisticCount);
        for (std::size_t i = 0; i < kStatisticCount; ++i) {
            ByStatistic.emplace_back(KeyOrder{entries});
        }
    }
    std::vector<Ranking> ByStatistic;
};

// One player's row text, made by the first answer that shows the player. Readers hold the shared
// lock and may race to make it: one text wins, the others are dropped. It is reset only under
// the unique lock, when no reader can be holding it.
class LeaderboardIndex::RowText {
public:
    RowText() = default;
    // Lets the vector of texts grow. The source is left null, so its destructor does not delete
    // the text that moved.
    RowText(RowText&& other) noexcept : _text(other._text.exchange(nullptr)) {}
    RowText& operator=(RowText&&) = delete;
    ~RowText() { Reset(); }

    // The reference stays valid only while the caller holds the lock, since Reset deletes the
    // text.
    const std::string& Get(const LeaderboardEntry& entry) const {
        if (const std::string* text = _text.load(std::memory_order_acquire)) {
            return *text;
        }
        auto made = std::make_unique<const std::string>(RowJson(entry));
        const std::string* expected = nullptr;
        if (_text.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel)) {
            return *made.release();
        }
        // The failed exchange has put the winner's pointer in `expected`; `made` frees the losing
        // text on return.
        return *expected;
    }

    void Reset() { delete _text.exchange(nullptr); }

private:
    mutable std::atomic<const std::string*> _text{nullptr};
};

LeaderboardIndex::LeaderboardIndex() : _rankings(std::make_unique<Rankings>(&_entries)) {}

LeaderboardIndex::~LeaderboardIndex() = default;

void LeaderboardIndex::Insert(Slot slot) {
    const LeaderboardEntry& entry = _entries[slot];
    if (entry.Banned) {
        return;
    }
    const std::uint32_t prefix = UidPrefix(entry.Uid);
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        _rankings->ByStatistic[i].Insert(KeyOf(entry, i, slot, prefix));
    }
}

// Must run while the entry still holds the values and ban flag it was inserted with: the keys are
// rebuilt from them. A banned entry has no keys to remove.
void LeaderboardIndex::Erase(Slot slot) {
    const LeaderboardEntry& entry = _entries[slot];
    if (entry.Banned) {
        return;
    }
    const std::uint32_t prefix = UidPrefix(entry.Uid);
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        _rankings->ByStatistic[i].Erase(KeyOf(entry, i, slot, prefix));
    }
}

void LeaderboardIndex::SetBannedLocked(Slot slot, bool banned) {
    LeaderboardEntry& entry = _entries[slot];
    if (entry.Banned == banned) {
        return;
    }
    // The flag decides which half acts. On a ban Erase removes the keys and Insert then does
    // nothing; on an unban Erase does nothing and Insert adds them.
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
    UpsertLocked(entry);
}

void LeaderboardIndex::UpsertLocked(const LeaderboardEntry& entry) {
    // A new player takes the next free slot at the end; a known one keeps the slot already mapped,
    // and the proposed number is ignored.
    auto [it, added] = _slots.try_emplace(entry.Uid, static_cast<Slot>(_entries.size()));
    const Slot slot = it->second;
    if (added) {
        LeaderboardEntry stored = entry;
        // Stored as not banned at first, so that SetBannedLocked below sees a difference and also
        // records the ban in _banned.
        stored.Banned = false;
        _entries.push_back(std::move(stored));
        _rowTexts.emplace_back();
        Insert(slot);
    } else {
        // Drops repeats and late arrivals: with 7 stored, 6 and 7 are ignored and 8 is applied.
        if (entry.Sequence <= _entries[slot].Sequence) {
            return;
        }
        const bool wasBanned = _entries[slot].Banned;
        Erase(slot);
        _entries[slot] = entry;
        // The old flag is put back so that Insert matches the Erase above and SetBannedLocked can
        // detect a change of ban.
        _entries[slot].Banned = wasBanned;
        _rowTexts[slot].Reset();
        Insert(slot);
    }
    SetBannedLocked(slot, entry.Banned);
}

// The costly work, building keys, sorting and mapping, runs on local data before the lock is
// taken, so readers and writers go on using the old state until the swap.
void LeaderboardIndex::Load(std::vector<LeaderboardEntry> entries) {
    const std::size_t count = entries.size();
    assert(count < std::numeric_limits<Slot>::max());
    // Every statistic's keys in slot order, from one pass over the entries.
    std::vector<std::vector<Key>> keys(kStatisticCount, std::vector<Key>(count));
    // Not vector<bool>, which packs several flags into one byte: slices on different threads would
    // then write to the same memory.
    std::vector<char> banned(count);
    OnEveryCore(count, [&](std::size_t first, std::size_t last) {
        for (std::size_t slot = first; slot < last; ++slot) {
            const LeaderboardEntry& entry = entries[slot];
            banned[slot] = entry.Banned;
            const std::uint32_t prefix = UidPrefix(entry.Uid);
            for (std::size_t i = 0; i < kStatisticCount; ++i) {
                keys[i][slot] = KeyOf(entry, i, static_cast<Slot>(slot), prefix);
            }
        }
    });
    const bool anyBanned = std::find(banned.begin(), banned.end(), 1) != banned.end();

    std::unordered_map<std::string, Slot> slots;
    std::unordered_set<std::string> bannedUids;
    auto rankings = std::make_unique<Rankings>(&entries);
    std::vector<RowText> rowTexts(count);
    {
        // The identifier map and each statistic's order only read `entries`: each on its own
        // thread.
        std::vector<std::future<void>> parts;
        parts.push_back(std::async(std::launch::async, [&] {
            slots.reserve(count);
            for (std::size_t slot = 0; slot < count; ++slot) {
                slots.emplace(entries[slot].Uid, static_cast<Slot>(slot));
                if (banned[slot] != 0) {
                    bannedUids.insert(entries[slot].Uid);
                }
            }
        }));
        for (std::size_t i = 0; i < kStatisticCount; ++i) {
            parts.push_back(std::async(std::launch::async, [&, i] {
                std::vector<Key>& order = keys[i];
                if (anyBanned) {
                    // From here a key's position no longer equals its slot, so the slot is read
                    // from the key.
                    std::erase_if(order, [&](const Key& key) { return banned[key.Slot] != 0; });
                }
                std::sort(order.begin(), order.end(), KeyOrder{&entries});
                rankings->ByStatistic[i].Assign(order);
                // Swapping with an empty vector releases the memory at once; clear would keep the
                // capacity.
                std::vector<Key>().swap(order);
            }));
        }
        for (auto& part : parts) {
            part.get();
        }
    }
    // A repeated identifier would be ignored by emplace and leave the map smaller than the entry
    // list.
    assert(slots.size() == count && "one entry per player");

    std::unique_lock lock(_mutex);
    // What saves and bans put here while the store was read; older than the store, or newer.
    std::vector<LeaderboardEntry> early = std::move(_entries);
    std::unique_ptr<Rankings> earlyRankings = std::move(_rankings);
    std::vector<RowText> earlyTexts = std::move(_rowTexts);
    _entries = std::move(entries);
    _rankings = std::move(rankings);
    // Must come before the replay below, whose inserts compare identifiers through this pointer;
    // the local vector has been moved from.
    for (Ranking& ranking : _rankings->ByStatistic) {
        ranking.Order().Entries = &_entries;  // the rankings were built on the local vector
    }
    _slots = std::move(slots);
    _banned = std::move(bannedUids);
    _rowTexts = std::move(rowTexts);
    // Goes through the usual sequence test, so an early entry replaces a loaded one only if its
    // Sequence is higher.
    for (const LeaderboardEntry& entry : early) {
        UpsertLocked(entry);
    }
    // Set last, after the replay, so a caller that sees true finds the loaded rankings in place.
    _ready.store(true, std::memory_order_release);
}

bool LeaderboardIndex::Ready() const {
    return _ready.load(std::memory_order_acquire);
}

void LeaderboardIndex::SetBanned(const std::string& uid, bool banned) {
    std::unique_lock lock(_mutex);
    // A player without an entry is ignored; no ban is remembered for later.
    if (auto it = _slots.find(uid); it != _slots.end()) {
        SetBannedLocked(it->second, banned);
    }
}

void LeaderboardIndex::SyncBans(const std::vector<std::string>& banned) {
    const std::unordered_set<std::string> wanted(banned.begin(), banned.end());
    std::unique_lock lock(_mutex);
    // Gathered first because SetBannedLocked erases from _banned, which must not happen while the
    // loop walks it. With a and b banned and b and c wanted, a is lifted, b stays and c is banned
    // if it has an entry.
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
    // `at` throws for a statistic index out of range.
    const Ranking& ranking = _rankings->ByStatistic.at(statistic);
    ranking.VisitInOrder([&](const Key& key) {
        if (rows.size() == limit) {
            return false;
        }
        rows.push_back(_entries[key.Slot]);
        return true;
    });
    return rows;
}

std::optional<std::size_t> LeaderboardIndex::Rank(std::size_t statistic,
                                                  const std::string& uid) const {
    std::shared_lock lock(_mutex);
    return RankLocked(statistic, uid);
}

// Takes no lock, so that Page can call it under its own: locking a shared_mutex again on the same
// thread is undefined.
std::optional<std::size_t> LeaderboardIndex::RankLocked(std::size_t statistic,
                                                        const std::string& uid) const {
    auto it = _slots.find(uid);
    if (it == _slots.end() || _entries[it->second].Banned) {
        return std::nullopt;
    }
    const Ranking& ranking = _rankings->ByStatistic.at(statistic);
    const LeaderboardEntry& entry = _entries[it->second];
    // Positions count from zero and ranks from one, so the leader's 0 becomes 1.
    return ranking.Rank(KeyOf(entry, statistic, it->second, UidPrefix(entry.Uid))) + 1;
}

// Rows and the caller's own rank are read under one lock and so describe the same state. The rows
// are joined by commas without enclosing brackets.
LeaderboardPage LeaderboardIndex::Page(std::size_t statistic, std::size_t limit,
                                       const std::string& caller) const {
    std::shared_lock lock(_mutex);
    LeaderboardPage page;
    const Ranking& ranking = _rankings->ByStatistic.at(statistic);
    constexpr std::size_t kTypicalRowBytes = 512;
    // Only an estimate to spare reallocations. The ranking's size caps a large limit: 100 asked
    // with 30 ranked reserves 30 * 512 = 15360 bytes.
    page.RowsJson.reserve(std::min(limit, ranking.Size()) * kTypicalRowBytes);
    ranking.VisitInOrder([&](const Key& key) {
        if (page.Count == limit) {
            return false;
        }
        if (page.Count++ != 0) {
            page.RowsJson += ',';
        }
        page.RowsJson += _rowTexts[key.Slot].Get(_entries[key.Slot]);
        return true;
    });
    page.OwnRank = RankLocked(statistic, caller);
    return page;
}

std::size_t LeaderboardIndex::Size() const {
    std::shared_lock lock(_mutex);
    // Counts banned players too, as they keep their slots.
    return _slots.size();
}

}  // namespace deepvein::backend
