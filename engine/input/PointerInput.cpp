/*
 * Finds which node a canvas point reaches and lets that node's widget act on it. A press runs in
 * two steps: Aim hit-tests the tree and climbs from the target to the nearest handler without
 * changing anything, then Deliver acts on that handler. Callers may use the steps apart, to
 * inspect the aim before acting. Scrolling starts from the same hit test but looks for a scroll
 * view instead. Components that are inactive or disabled are passed over throughout.
 */
#include "engine/input/PointerInput.h"

#include "engine/input/TapArea.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RaycastTarget.h"
#include "engine/ui/ScrollView.h"

namespace deepvein::engine {
namespace {

// RaycastTarget is an interface that components take on beside Component, hence the dynamic_cast.
// One enabled component that accepts raycasts is enough.
bool IsTarget(const Node& node) {
    for (const auto& component : node.Components()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        const auto* target = dynamic_cast<const RaycastTarget*>(component.get());
        if (target != nullptr && target->IsRaycastTarget()) {
            return true;
        }
    }
    return false;
}

Node* Topmost(Node& node, Vec2 point) {
    if (!node.ActiveInHierarchy()) {
        return nullptr;
    }
    const bool inside = node.WorldRect().Contains(point);
    // Only a clipping node cuts off its subtree here; children of other nodes can be hit outside
    // their parent's rectangle.
    if (node.ClipsChildren() && !inside) {
        return nullptr;
    }
    const auto& children = node.Children();
    // Last child first, since later siblings lie on top. Testing before the decrement keeps the
    // unsigned index in range: three children give 2, 1, 0, and none skips the loop.
    for (std::size_t i = children.size(); i-- > 0;) {
        if (Node* hit = Topmost(*children[i], point)) {
            return hit;
        }
    }
    // The node itself comes after its children, which lie over it.
    return inside && IsTarget(node) ? &node : nullptr;
}

template <class T>
T* Running(const Node& node) {
    T* component = node.GetComponent<T>();
    return component != nullptr && component->IsActiveAndEnabled() ? component : nullptr;
}

// The innermost running scroll view at or below `node` whose viewport holds the point.
ScrollView* ViewBelow(Node& node, Vec2 point) {
    // Stricter than Topmost: the point must be inside every node on the way down, clipping or not.
    if (!node.ActiveInHierarchy() || !node.WorldRect().Contains(point)) {
        return nullptr;
    }
    const auto& children = node.Children();
    for (std::size_t i = children.size(); i-- > 0;) {
        if (ScrollView* view = ViewBelow(*children[i], point)) {
            return view;
        }
    }
    // Asked after the children, so a nested view wins over the one around it.
    return Running<ScrollView>(node);
}

}  // namespace

const char* ToString(PointerHit::Outcome outcome) {
    switch (outcome) {
        case PointerHit::Outcome::Nothing:
            return "nothing";
        case PointerHit::Outcome::Clicked:
            return "clicked";
        case PointerHit::Outcome::Tapped:
            return "tapped";
        case PointerHit::Outcome::Refused:
            return "refused";
        case PointerHit::Outcome::Blocked:
            return "blocked";
        // The word differs from the enumerator: callers of the driver see "focused".
        case PointerHit::Outcome::Typed:
            return "focused";
    }
    return "nothing";
}

void PointerInput::DispatchQueued(Scene& scene) {
    // Taken out first: a click may queue more presses (the next frame's).
    const std::vector<Vec2> presses = std::move(_queued);
    // A moved-from vector has unspecified contents, so it is cleared before any press can queue a
    // new one.
    _queued.clear();
    for (const Vec2 point : presses) {
        Press(scene, point);
    }
}

Node* PointerInput::HitTest(Scene& scene, Vec2 point) {
    return Topmost(scene.Root(), point);
}

ScrollView* PointerInput::Scroll(Scene& scene, Vec2 point, float dy) {
    // The list around what takes presses there; or, when that is the panel holding the list (row
    // backgrounds take no presses), the list inside it. Whatever covers the list, a popup's
    // backdrop say, is neither, so the list stays put.
    Node* hit = HitTest(scene, point);
    ScrollView* view = nullptr;
    // Starts at the hit node itself, so a view on the target is found before one further out.
    for (Node* node = hit; node != nullptr && view == nullptr; node = node->Parent()) {
        view = Running<ScrollView>(*node);
    }
    if (view == nullptr && hit != nullptr) {
        view = ViewBelow(*hit, point);
    }
    if (view != nullptr) {
        // Pointer movement and scroll position run in opposite directions: a drag down by 30
        // scrolls by -30, towards the top.
        view->ScrollBy({0.0f, -dy});
    }
    return view;
}

PointerHit PointerInput::Press(Scene& scene, Vec2 point) {
    return Deliver(Aim(scene, point), point);
}

PointerHit PointerInput::Aim(Scene& scene, Vec2 point) {
    PointerHit hit;
    hit.target = HitTest(scene, point);
    // Stops short of the root, so a widget on the root node takes no press. The nearest handler
    // wins; on one node a button comes before a tap area, and that before an input field.
    for (Node* node = hit.target; node != nullptr && node != &scene.Root(); node = node->Parent()) {
        if (const Button* button = Running<Button>(*node)) {
            hit.handler = node;
            // A button that is not interactable still ends the search, so the press does not fall
            // through to a handler further up.
            hit.outcome = button->Interactable() ? PointerHit::Outcome::Clicked
                                                 : PointerHit::Outcome::Refused;
            return hit;
        }
        if (Running<TapArea>(*node) != nullptr) {
            hit.handler = node;
            hit.outcome = PointerHit::Outcome::Tapped;
            return hit;
        }
        if (Running<InputField>(*node) != nullptr) {
            hit.handler = node;
            hit.outcome = PointerHit::Outcome::Typed;
            return hit;
        }
    }
    hit.outcome =
        hit.target != nullptr ? PointerHit::Outcome::Blocked : PointerHit::Outcome::Nothing;
    return hit;
}

PointerHit PointerInput::Deliver(const PointerHit& aim, Vec2 point) {
    PointerHit hit = aim;
    // Blocked and empty aims have no handler and come back unchanged.
    if (hit.handler == nullptr) {
        return hit;
    }
    switch (hit.outcome) {
        case PointerHit::Outcome::Clicked:
        case PointerHit::Outcome::Refused:
            if (Button* button = Running<Button>(*hit.handler)) {
                // Click() has the last word: its result replaces the aimed outcome, which is why
                // both button cases share this branch.
                hit.outcome =
                    button->Click() ? PointerHit::Outcome::Clicked : PointerHit::Outcome::Refused;
            }
            break;
        case PointerHit::Outcome::Tapped:
            if (TapArea* area = Running<TapArea>(*hit.handler)) {
                area->Tap(point);
            }
            break;
        case PointerHit::Outcome::Typed:
            if (InputField* field = Running<InputField>(*hit.handler)) {
                field->Focus();
            }
            break;
        case PointerHit::Outcome::Nothing:
        case PointerHit::Outcome::Blocked:
            break;
    }
    return hit;
}

}  // namespace deepvein::engine
