#pragma once

#include "engine/core/Vec2.h"

namespace deepvein::engine {

class Node;

// What a pointer press reached and what came of it.
struct PointerHit {
    enum class Outcome {
        Nothing,  // no raycast target under the point
        Clicked,  // a button was clicked
        Tapped,   // a tap area got the press
        Refused,  // a button that is not interactable
        Blocked,  // a target with no button or tap area above it (an image, a panel)
        Typed,    // an input field took the focus
    };

    Outcome outcome = Outcome::Nothing;
    Node* target = nullptr;   // the topmost raycast target hit
    Node* handler = nullptr;  // the node whose button, tap area or input field took the press
};

const char* ToString(PointerHit::Outcome outcome);

}  // namespace deepvein::engine
