/*
 * Passes a component's requests to the scene its node belongs to, which owns the running list and
 * both schedulers. A change of the enabled flag goes through Scene::Sync, which decides on the
 * callbacks. Delayed calls need a node already in a scene, while the flag may be set before that.
 */
#include "engine/scene/Component.h"

#include <cassert>
#include <string>

#include "engine/core/EngineLog.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace deepvein::engine {

// The derived part is already gone here, so the scene only drops its pointers and makes no
// callback.
Component::~Component() {
    if (_node != nullptr && _node->GetScene() != nullptr) {
        _node->GetScene()->Forget(*this);
    }
}

Scene& Component::GetScene() const {
    assert(_node != nullptr && _node->GetScene() != nullptr);
    return *_node->GetScene();
}

Engine& Component::GetEngine() const {
    return GetScene().GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (_node != nullptr && _node->GetScene() != nullptr) {
        _node->GetScene()->Sync(*this);
    }
}

void Component::Invoke(std::string_view name, double delaySeconds, std::function<void()> call) {
    // Set before OnDestroy is called, so a handler cannot leave a delayed call behind.
    if (_destroyed) {
        return;
    }
    GetScene().Invokes().Add(*this, name, delaySeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    GetScene().Invokes().Cancel(*this, name);
}

void Component::CancelAllInvokes() {
    GetScene().Invokes().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return GetScene().Invokes().IsPending(*this, name);
}

RoutineId Component::StartRoutine(Routine routine) {
    // ActiveInHierarchy is true only inside a scene, so GetScene below holds once this check
    // passes.
    if (_node == nullptr || !_node->ActiveInHierarchy() || _destroyed) {
        EngineLog::Warning(
            "StartRoutine refused: " +
            (_node != nullptr ? _node->Path() : std::string("a detached component")) +
            " is not active");
        return 0;
    }
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetScene().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    GetScene().Routines().StopAll(*this);
}

}  // namespace deepvein::engine
