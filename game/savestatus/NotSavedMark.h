#pragma once

// The small "not saved" mark on the main screen, shown while the saves keep failing. It blocks
// nothing: play goes on, and it goes away at the next acknowledged save.

#include <memory>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class Node;
}

namespace deepvein {

class SaveStatus;

class NotSavedMark : public engine::Component {
public:
    // Builds the mark in `screen` to the left of `anchor` (the settings button, one of the
    // screen's nodes), hidden, and returns it.
    static NotSavedMark& Build(engine::Node& screen, const engine::Node& anchor);

    void Initialize(SaveStatus& status);

private:
    void Show(bool failing);

    engine::Subscription _failing;
};

}  // namespace deepvein
