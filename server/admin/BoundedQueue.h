#pragma once

// A queue between threads with room for a few items: Push waits while it is full, Pop while it
// is empty; Close wakes everyone, after which Push drops and Pop drains what is left.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace deepvein::backend {

template <class T>
class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t capacity) : _capacity(capacity) {}

    // False when the queue was closed, the item dropped.
    bool Push(T item) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _closed || _items.size() < _capacity; });
        if (_closed) {
            return false;
        }
        _items.push_back(std::move(item));
        _changed.notify_all();
        return true;
    }

    // Nothing once the queue is closed and empty.
    std::optional<T> Pop() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _closed || !_items.empty(); });
        if (_items.empty()) {
            return std::nullopt;
        }
        T item = std::move(_items.front());
        _items.pop_front();
        _changed.notify_all();
        return item;
    }

    void Close() {
        std::lock_guard lock(_mutex);
        _closed = true;
        _changed.notify_all();
    }

private:
    std::size_t _capacity = 0;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<T> _items;
    bool _closed = false;
};

}  // namespace deepvein::backend
