#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ScopeExit.h"

namespace deepvein::engine {

// How a LiveList tells a removed entry: a pointer is nulled; any other entry type says it itself
// with IsHole() and Vacate() (an event's handler, which must outlive its removal while it may
// still be running).
template <class E>
struct LiveEntry {
    static bool IsHole(const E& entry) { return entry.IsHole(); }
    static void Vacate(E& entry) { entry.Vacate(); }
};

template <class T>
struct LiveEntry<T*> {
    static bool IsHole(const T* entry) { return entry == nullptr; }
    static void Vacate(T*& entry) { entry = nullptr; }
};

// Members that are walked while they change (a system's colliders or voices, an event's handlers,
// the scene's running components), in the order they joined. During a walk, which may start
// another, leavers are skipped at once and joiners wait beside the list, so no entry moves while
// it is visited; they are first visited by the next walk. Holes are closed and joiners let in
// when the last walk ends, even when a visit throws.
template <class E>
class LiveList {
public:
    // Told every entry's new position after holes are closed, for owners that remember positions.
    using PlaceHook = void (*)(E& entry, std::size_t position);

    LiveList() = default;
    explicit LiveList(PlaceHook placed) : _placed(placed) {}
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

    // Appends the entry; answers its position, which holds until holes are next closed.
    std::size_t Add(E entry) {
        const std::size_t position = _items.size() + _joining.size();
        (_walking > 0 ? _joining : _items).push_back(std::move(entry));
        return position;
    }

    // Removes the first entry `match` accepts, closing the hole now unless a walk is under way;
    // answers whether there was one.
    template <class Match>
    bool RemoveFirst(const Match& match) {
        for (auto* entries : {&_items, &_joining}) {
            for (E& entry : *entries) {
                if (!Entry::IsHole(entry) && match(std::as_const(entry))) {
                    Entry::Vacate(entry);
                    _holes = true;
                    Compact();
                    return true;
                }
            }
        }
        return false;
    }

    void Remove(E item) requires std::is_pointer_v<E> {
        RemoveFirst([item](E entry) { return entry == item; });
    }

    // Removes the entry at a position answered by Add and leaves the hole for the end of the next
    // walk or Compact: for an owner that removes many at once and closes holes between passes.
    void RemoveAt(std::size_t position) {
        E& entry = position < _items.size() ? _items[position] : _joining[position - _items.size()];
        assert(!Entry::IsHole(entry));
        Entry::Vacate(entry);
        _holes = true;
    }

    // Visits every entry present when the walk starts and not removed before its turn: the
    // pointee for a pointer entry, else the entry itself.
    template <class Visit>
    void ForEach(const Visit& visit) {
        ++_walking;
        const ScopeExit endWalk([this] {
            --_walking;
            Compact();
        });
        const std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i) {
            E& entry = _items[i];
            if (Entry::IsHole(entry)) {
                continue;
            }
            if constexpr (std::is_pointer_v<E>) {
                visit(*entry);
            } else {
                visit(entry);
            }
        }
    }

    // Closes the holes and lets the joiners in, unless a walk is under way (its end does it).
    void Compact() {
        if (_walking > 0) {
            return;
        }
        // Joiners first: the positions Add answered for them count from the end of the list.
        if (!_joining.empty()) {
            _items.insert(_items.end(), std::make_move_iterator(_joining.begin()),
                          std::make_move_iterator(_joining.end()));
            _joining.clear();
        }
        if (!_holes) {
            return;
        }
        std::erase_if(_items, [](const E& entry) { return Entry::IsHole(entry); });
        _holes = false;
        if (_placed != nullptr) {
            for (std::size_t i = 0; i < _items.size(); ++i) {
                _placed(_items[i], i);
            }
        }
    }

    std::size_t Size() const {
        const auto present = [](const E& entry) { return !Entry::IsHole(entry); };
        return static_cast<std::size_t>(std::count_if(_items.begin(), _items.end(), present) +
                                        std::count_if(_joining.begin(), _joining.end(), present));
    }
    // Direct access for pairwise walks; it may hold holes, and lacks the joiners of a walk.
    const std::vector<E>& Items() const { return _items; }

private:
    using Entry = LiveEntry<E>;

    std::vector<E> _items;
    std::vector<E> _joining;  // added during a walk
    PlaceHook _placed = nullptr;
    int _walking = 0;
    bool _holes = false;
};

}  // namespace deepvein::engine
