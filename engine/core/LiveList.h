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
    void Add(T* item) { items_.push_back(item); }

    void Remove(T* item) {
        const auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) {
            return;
        }
        *it = nullptr;
        holes_ = true;
        Compact();
    }

    template <class F>
    void ForEach(const F& visit) {
        ++walking_;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = items_[i]) {
                visit(*item);
            }
        }
        --walking_;
        Compact();
    }

    std::size_t Size() const {
        return static_cast<std::size_t>(
            std::count_if(items_.begin(), items_.end(), [](T* item) { return item != nullptr; }));
    }
    // Direct access for pairwise walks; entries may be null while a walk is under way.
    const std::vector<T*>& Items() const { return items_; }

private:
    void Compact() {
        if (walking_ == 0 && holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }

    std::vector<T*> items_;
    int walking_ = 0;
    bool holes_ = false;
};

}  // namespace deepvein::engine
