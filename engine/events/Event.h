#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/LiveList.h"
#include "engine/events/Subscription.h"

namespace deepvein::engine {

// A list of handlers owned by the publisher and called synchronously in subscription order.
//
// Raising is re-entrant and safe when a handler subscribes (the new handler is first called by
// the next raise), unsubscribes any handler (it is skipped from then on), raises again, or
// destroys the event's owner (the raise finishes over the handlers it had already reached). A
// handler that throws ends the raise; the event stays usable.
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
            _slots.Add(Slot{id, std::move(handler)});
            return id;
        }

        void Unsubscribe(std::uint64_t id) override {
            _slots.RemoveFirst([id](const Slot& slot) { return slot.id == id; });
        }

        void Raise(Args&... args) {
            _slots.ForEach([&](Slot& slot) { slot.handler(args...); });
        }

        std::size_t Count() const { return _slots.Size(); }

    private:
        struct Slot {
            std::uint64_t id = 0;  // 0 once unsubscribed
            Handler handler;       // kept until the list compacts: it may be the one running

            bool IsHole() const { return id == 0; }
            void Vacate() { id = 0; }
        };

        LiveList<Slot> _slots;
        std::uint64_t _nextId = 1;
    };

    std::shared_ptr<List> _list = std::make_shared<List>();
};

}  // namespace deepvein::engine
