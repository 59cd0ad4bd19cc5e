#pragma once

#include <cstdint>
#include <memory>

namespace deepvein::engine {

namespace detail {

// What a subscription needs from the event it came from, without knowing the event's arguments.
class SubscriberList {
public:
    virtual ~SubscriberList() = default;
    virtual void Unsubscribe(std::uint64_t id) = 0;
};

}  // namespace detail

// Keeps one handler subscribed to an event for as long as it lives; move-only, so exactly one owner
// decides when the handler stops being called. Safe to outlive the event.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SubscriberList> list, std::uint64_t id)
        : _list(std::move(list)), _id(id) {}
    ~Subscription() { Unsubscribe(); }

    Subscription(Subscription&& other) noexcept : _list(std::move(other._list)), _id(other._id) {
        other._id = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            _list = std::move(other._list);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Stops the handler; it is not called again, even later in a raise that is under way.
    void Unsubscribe() {
        if (_id == 0) {
            return;
        }
        if (auto list = _list.lock()) {
            list->Unsubscribe(_id);
        }
        _list.reset();
        _id = 0;
    }

    // True until Unsubscribe, a move away, or the event's end.
    bool IsSubscribed() const { return _id != 0 && !_list.expired(); }

private:
    std::weak_ptr<detail::SubscriberList> _list;
    std::uint64_t _id = 0;
};

}  // namespace deepvein::engine
