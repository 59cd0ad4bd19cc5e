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
        : list_(std::move(list)), id_(id) {}
    ~Subscription() { Unsubscribe(); }

    Subscription(Subscription&& other) noexcept : list_(std::move(other.list_)), id_(other.id_) {
        other.id_ = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            list_ = std::move(other.list_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Stops the handler; it is not called again, even later in a raise that is under way.
    void Unsubscribe() {
        if (id_ == 0) {
            return;
        }
        if (auto list = list_.lock()) {
            list->Unsubscribe(id_);
        }
        list_.reset();
        id_ = 0;
    }

    // True until Unsubscribe, a move away, or the event's end.
    bool IsSubscribed() const { return id_ != 0 && !list_.expired(); }

private:
    std::weak_ptr<detail::SubscriberList> list_;
    std::uint64_t id_ = 0;
};

}  // namespace deepvein::engine
