#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace deepvein::engine {

// The running members of a system (colliders, animation players, voices), in the order they
// joined. Members may join or leave while the list is being walked: leavers are skipped at once,
// joiners are first visited by the next walk.
template <class T>
class LiveList {
public:
    void Add(T* item) { _items.push_back(item); }

    void Remove(T* item) {
        const auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) {
            return;
        }
        *it = nullptr;
        _holes = true;
        Compact();
    }

    template <class F>
    void ForEach(const F& visit) {
        ++_walking;
        const std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = _items[i]) {
                visit(*item);
            }
        }
        --_walking;
        Compact();
    }

    std::size_t Size() const {
        return static_cast<std::size_t>(
            std::count_if(_items.begin(), _items.end(), [](T* item) { return item != nullptr; }));
    }
    // Direct access for pairwise walks; entries may be null while a walk is under way.
    const std::vector<T*>& Items() const { return _items; }

private:
    void Compact() {
        if (_walking == 0 && _holes) {
            std::erase(_items, nullptr);
            _holes = false;
        }
    }

    std::vector<T*> _items;
    int _walking = 0;
    bool _holes = false;
};

}  // namespace deepvein::engine
