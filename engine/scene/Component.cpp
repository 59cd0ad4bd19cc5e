#include "engine/scene/Component.h"

#include <cassert>
#include <string>

#include "engine/core/EngineLog.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace deepvein::engine {

Component::~Component() {
    if (node_ != nullptr && node_->GetScene() != nullptr) {
        node_->GetScene()->Forget(*this);
    }
}

Scene& Component::GetScene() const {
    assert(node_ != nullptr && node_->GetScene() != nullptr);
    return *node_->GetScene();
}

Engine& Component::GetEngine() const {
    return GetScene().GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (node_ != nullptr && node_->GetScene() != nullptr) {
        node_->GetScene()->Sync(*this);
    }
}

void Component::Invoke(std::string_view name, double delaySeconds, std::function<void()> call) {
    if (destroyed_) {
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
    if (node_ == nullptr || !node_->ActiveInHierarchy() || destroyed_) {
        EngineLog::Warning(
            "StartRoutine refused: " +
            (node_ != nullptr ? node_->Path() : std::string("a detached component")) +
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
