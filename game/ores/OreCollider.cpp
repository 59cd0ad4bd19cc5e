/*
 * Builds a tagged circle trigger and lends it to one press at a time: Spawn moves it, switches it
 * on and schedules its switch-off. The active flag tells whether it is in use.
 */
#include "game/ores/OreCollider.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "game/core/EnumTags.h"

namespace deepvein {

std::unique_ptr<engine::Node> OreCollider::Template(float radius, float lifetime) {
    auto node = std::make_unique<engine::Node>("OreCollider");
    node->SetTag(std::string(ToString(EnumTags::OreCollider)));
    // The node spans the circle's diameter: a radius of 40 gives 80 by 80.
    node->GetTransform().size = {radius * 2, radius * 2};
    auto& collider = node->AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(radius);
    collider.SetTrigger(true);
    node->AddComponent<OreCollider>(lifetime);
    return node;
}

OreCollider& OreCollider::Initialize() {
    GetNode().SetActive(false);
    return *this;
}

void OreCollider::Spawn(engine::Vec2 position) {
    // Moved first, so an idle collider does not wake at its previous place.
    GetNode().SetWorldPosition(position);
    GetNode().SetActive(true);
    Invoke("Disable", _lifetime, [this] { GetNode().SetActive(false); });
}

}  // namespace deepvein
