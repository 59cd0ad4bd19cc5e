#pragma once

#include <utility>

#include "engine/events/Event.h"

namespace deepvein::engine {

// The subscribe side of an Event: what an owner exposes, so that only the owner can raise it.
template <class... Args>
class EventView {
public:
    explicit EventView(Event<Args...>& event) : event_(&event) {}

    [[nodiscard]] Subscription Subscribe(typename Event<Args...>::Handler handler) {
        return event_->Subscribe(std::move(handler));
    }

private:
    Event<Args...>* event_;
};

}  // namespace deepvein::engine
