/*
 * Handles the bonus's trigger contacts: the first one with a floor-tagged node freezes the body
 * and updates the status text.
 */
#include "app/deepvein/demo/FallingBonus.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "framework/log/Log.h"

namespace deepvein::demo {

void FallingBonus::OnTriggerEnter2D(engine::Collider2D& other) {
    // Once landed, further contacts are ignored, so the landing is logged once.
    if (_landed || !other.GetNode().CompareTag("Floor")) {
        return;
    }
    _landed = true;
    if (auto* body = GetNode().GetComponent<engine::Rigidbody2D>()) {
        body->SetStatic(true);
    }
    if (engine::Text* status = _status.Get()) {
        status->SetValue("Bonus: landed");
    }
    Log::Info("Bonus landed");
}

}  // namespace deepvein::demo
