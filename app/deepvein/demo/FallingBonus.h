#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace deepvein::demo {

// A falling piece of gold that stops on the first collider tagged "Floor" it touches.
class FallingBonus : public engine::Component {
public:
    void SetStatus(engine::Text& status) { status_ = status; }
    bool Landed() const { return landed_; }

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool landed_ = false;
    engine::Ref<engine::Text> status_;
};

}  // namespace deepvein::demo
