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
        const std::uint64_t id = _list->Add(std::move(handler));
        return Subscription(_list, id);
    }

    void Raise(Args... args) {
        // Keeps the list alive even if a handler destroys this event.
        const std::shared_ptr<List> list = _list;
        list->Raise(args...);
    }

    std::size_t SubscriberCount() const { return _list->Count(); }

private:
    class List final : public detail::SubscriberList {
    public:
        std::uint64_t Add(Handler handler) {
            const std::uint64_t id = _nextId++;
            // Appending to _slots during a raise could move the handler that is running.
            (_raising > 0 ? _pending : _slots).push_back(Slot{id, std::move(handler)});
            return id;
        }

        void Unsubscribe(std::uint64_t id) override {
            for (auto* slots : {&_slots, &_pending}) {
                for (auto& slot : *slots) {
                    if (slot.id == id) {
                        slot.id = 0;
                        _needsCompaction = true;
                        CompactIfIdle();
                        return;
                    }
                }
            }
        }

        void Raise(Args&... args) {
            ++_raising;
            const std::size_t count = _slots.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (_slots[i].id != 0) {
                    _slots[i].handler(args...);
                }
            }
            --_raising;
            CompactIfIdle();
        }

        std::size_t Count() const {
            std::size_t count = 0;
            for (const auto* slots : {&_slots, &_pending}) {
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
            if (_raising > 0) {
                return;
            }
            if (_needsCompaction) {
                std::erase_if(_slots, [](const Slot& slot) { return slot.id == 0; });
                _needsCompaction = false;
            }
            for (auto& slot : _pending) {
                if (slot.id != 0) {
                    _slots.push_back(std::move(slot));
                }
            }
            _pending.clear();
        }

        std::vector<Slot> _slots;
        std::vector<Slot> _pending;
        std::uint64_t _nextId = 1;
        int _raising = 0;
        bool _needsCompaction = false;
    };

    std::shared_ptr<List> _list = std::make_shared<List>();
};

}  // namespace deepvein::engine
