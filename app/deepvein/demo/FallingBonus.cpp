#include "app/deepvein/demo/FallingBonus.h"

#include "engine/core/LogOutput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"

namespace deepvein::demo {

void FallingBonus::OnTriggerEnter2D(engine::Collider2D& other) {
    if (landed_ || !other.GetNode().CompareTag("Floor")) {
        return;
    }
    landed_ = true;
    if (auto* body = GetNode().GetComponent<engine::Rigidbody2D>()) {
        body->SetStatic(true);
    }
    if (engine::Text* status = status_.Get()) {
        status->SetValue("Bonus: landed");
    }
    engine::LogOutput::Write("[Info]: Bonus landed");
}

}  // namespace deepvein::demo
