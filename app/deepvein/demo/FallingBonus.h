#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace deepvein::demo {

// A falling piece of gold that stops on the first collider tagged "Floor" it touches.
class FallingBonus : public engine::Component {
public:
    void SetStatus(engine::Text& status) { _status = status; }
    bool Landed() const { return _landed; }

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool _landed = false;
    engine::Ref<engine::Text> _status;
};

}  // namespace deepvein::demo
