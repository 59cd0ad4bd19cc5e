/*
 * Registers the first live instance and forwards its node's taps as click events; a duplicate
 * leaves Awake before it registers or subscribes.
 */
#include "framework/click/PointerClick.h"

#include "engine/input/TapArea.h"
#include "engine/scene/Node.h"
#include "framework/log/Log.h"

namespace deepvein {

void PointerClick::Awake() {
    if (_instance) {
        Log::Warning("Initialize duplicate " + GetNode().Name() + ", destroy this");
        GetNode().Destroy();
        return;
    }
    _instance = *this;
    if (auto* area = GetNode().GetComponent<engine::TapArea>()) {
        _tap =
            area->TapEvent().Subscribe([this](engine::Vec2 position) { OnPointerClick(position); });
    }
}

void PointerClick::OnDestroy() {
    // A destroyed duplicate must not clear the registration of the instance still in use.
    if (_instance.Get() == this) {
        _instance.Reset();
    }
}

}  // namespace deepvein
