#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/time/Routine.h"

namespace deepvein::engine {

class Collider2D;
class Engine;
class Node;
class Scene;

// A behaviour attached to a node; the game is written as components.
//
// Lifecycle, all on the main thread:
// - Awake: once, when the node is first active in the hierarchy inside a scene (at once for a
//   component added to such a node; for a template, when the built tree is attached), whether
//   or not the component is enabled.
// - OnEnable: each time the component becomes enabled on a node active in the hierarchy, right
//   after Awake the first time. OnDisable: each time that stops (deactivation, disabling,
//   destruction).
// - Start: once, before the first FixedUpdate or Update the component takes part in.
// - FixedUpdate: on every fixed step; Update: once a frame; both only while enabled and active,
//   called in the order the components were enabled.
// - OnDestroy: once, when its node is destroyed at the end of the frame (after OnDisable), if it
//   had been awoken.
// - OnApplicationPause(bool) and OnApplicationQuit: to every component on a node active in the
//   hierarchy, enabled or not.
// - OnTriggerEnter2D: to the enabled components of both nodes when two colliders start touching.
//
// Delayed calls (Invoke) keep running while the node is inactive and end when it is destroyed.
// Routines end when the node is deactivated or destroyed; disabling the component alone does not
// stop them.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *_node; }
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled on a node that is active in the hierarchy: the component is running.
    bool IsActiveAndEnabled() const { return _live; }

    // Calls `call` after `delaySeconds` of game time; `name` lets CancelInvoke find it.
    void Invoke(std::string_view name, double delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelAllInvokes();
    bool IsInvoking(std::string_view name) const;

    // Runs the routine at once up to its first wait; refused (0) while the node is inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

private:
    friend class Node;
    friend class Scene;
    friend class Physics2D;

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _live = false;  // OnEnable delivered and not yet matched by OnDisable
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    std::size_t _liveIndex = 0;  // slot in the scene's running list while _live
};

}  // namespace deepvein::engine
