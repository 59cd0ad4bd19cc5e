#pragma once

#include <utility>

#include "engine/events/Event.h"

namespace deepvein::engine {

// The subscribe side of an Event: what an owner exposes, so that only the owner can raise it.
template <class... Args>
class EventView {
public:
    explicit EventView(Event<Args...>& event) : _event(&event) {}

    [[nodiscard]] Subscription Subscribe(typename Event<Args...>::Handler handler) {
        return _event->Subscribe(std::move(handler));
    }

private:
    Event<Args...>* _event;
};

}  // namespace deepvein::engine
