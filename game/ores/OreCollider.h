#pragma once

#include <memory>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class Node;
}

namespace deepvein {

// One pooled tap collider: an invisible trigger tagged "OreCollider" left for a moment where a
// finger pressed, which is how falling tap bonuses get caught.
class OreCollider : public engine::Component {
public:
    static std::unique_ptr<engine::Node> Template(float radius, float lifetime);

    explicit OreCollider(float lifetime) : _lifetime(lifetime) {}

    // Puts the collider away. Returns this.
    OreCollider& Initialize();
    // Places it at the world position and switches it on for its lifetime. A new spawn adds
    // another switch-off without cancelling the earlier one.
    void Spawn(engine::Vec2 position);

private:
    float _lifetime;
};

}  // namespace deepvein
