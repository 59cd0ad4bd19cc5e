#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/events/Subscription.h"

namespace deepvein::engine {

// A list of handlers owned by the publisher and called synchronously in subscription order.
//
// Raising is re-entrant and safe when a handler subscribes (the new handler is first called by
// the next raise), unsubscribes any handler (it is skipped from then on), raises again, or
// destroys the event's owner (the raise finishes over the handlers it had already reached).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = list_->Add(std::move(handler));
        return Subscription(list_, id);
    }

    void Raise(Args... args) {
        // Keeps the list alive even if a handler destroys this event.
        const std::shared_ptr<List> list = list_;
        list->Raise(args...);
    }

    std::size_t SubscriberCount() const { return list_->Count(); }

private:
    class List final : public detail::SubscriberList {
    public:
        std::uint64_t Add(Handler handler) {
            const std::uint64_t id = nextId_++;
            // Appending to slots_ during a raise could move the handler that is running.
            (raising_ > 0 ? pending_ : slots_).push_back(Slot{id, std::move(handler)});
            return id;
        }

        void Unsubscribe(std::uint64_t id) override {
            for (auto* slots : {&slots_, &pending_}) {
                for (auto& slot : *slots) {
                    if (slot.id == id) {
                        slot.id = 0;
                        needsCompaction_ = true;
                        CompactIfIdle();
                        return;
                    }
                }
            }
        }

        void Raise(Args&... args) {
            ++raising_;
            const std::size_t count = slots_.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (slots_[i].id != 0) {
                    slots_[i].handler(args...);
                }
            }
            --raising_;
            CompactIfIdle();
        }

        std::size_t Count() const {
            std::size_t count = 0;
            for (const auto* slots : {&slots_, &pending_}) {
                for (const auto& slot : *slots) {
                    count += slot.id != 0 ? 1 : 0;
                }
            }
            return count;
        }

    private:
        struct Slot {
            std::uint64_t id = 0;  // 0 once unsubscribed
            Handler handler;
        };

        // Removes dead slots and admits the pending ones once no raise can be walking the list.
        void CompactIfIdle() {
            if (raising_ > 0) {
                return;
            }
            if (needsCompaction_) {
                std::erase_if(slots_, [](const Slot& slot) { return slot.id == 0; });
                needsCompaction_ = false;
            }
            for (auto& slot : pending_) {
                if (slot.id != 0) {
                    slots_.push_back(std::move(slot));
                }
            }
            pending_.clear();
        }

        std::vector<Slot> slots_;
        std::vector<Slot> pending_;
        std::uint64_t nextId_ = 1;
        int raising_ = 0;
        bool needsCompaction_ = false;
    };

    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace deepvein::engine
