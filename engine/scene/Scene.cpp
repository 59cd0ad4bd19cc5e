/*
 * Owns the live tree and drives its components. Sync compares what a component should be with what
 * it is, makes the Awake, OnEnable and OnDisable calls, and queues the component for RunStarts.
 * The update passes skip components whose Start has not run, so RunStarts has to come before them.
 * Nodes are removed through DestroyNow, at the end of the frame for queued ones and at once for
 * Load and Clear. Callbacks may change the tree, hence the index loops and the flags set before a
 * call.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/core/EngineLog.h"

namespace deepvein::engine {

Scene::Scene(Engine& engine)
    : _engine(engine), _routines(engine.GetTime()), _invokes(engine.GetTime()) {
    // The root never goes through AddChild, so its scene and active flag are set by hand. With
    // anchor and pivot at 0 its rectangle is the canvas, from (0, 0) to (540, 960).
    _root._scene = this;
    _root._transform.anchor = {0.0f, 0.0f};
    _root._transform.pivot = {0.0f, 0.0f};
    _root._transform.size = kCanvasSize;
    _root._activeInHierarchy = true;
}

Scene::~Scene() {
    Clear();
}

Node& Scene::Instantiate(const Template& build, Node* parent) {
    return (parent != nullptr ? *parent : _root).AddChild(build());
}

void Scene::MissingComponent() {
    EngineLog::Error("Instantiate: the template's top node lacks the asked component");
    std::abort();
}

void Scene::Load(std::function<void(Scene&)> builder) {
    ClearLoaded();
    _builder = std::move(builder);
    if (_builder) {
        _builder(*this);
    }
}

void Scene::Clear() {
    // Looks up the last child afresh each time, as OnDestroy may add or remove top-level nodes.
    while (!_root._children.empty()) {
        DestroyNow(*_root._children.back());
    }
    _destroyQueue.clear();
}

void Scene::KeepAcrossLoads(Node& topLevel) {
    assert(topLevel._parent == &_root);
    topLevel._keptAcrossLoads = true;
}

void Scene::ClearLoaded() {
    for (std::size_t i = _root._children.size(); i-- > 0;) {
        if (i < _root._children.size() && !_root._children[i]->_keptAcrossLoads) {
            DestroyNow(*_root._children[i]);
        }
    }
}

std::size_t Scene::RunningCount() const {
    return _running.Size();
}

void Scene::Place(Component*& component, std::size_t position) {
    component->_liveIndex = position;
}

// ---- Lifecycle ----

void Scene::Sync(Component& component) {
    const Node& node = *component._node;
    if (component._destroyed) {
        return;
    }
    if (node._activeInHierarchy && !component._awake) {
        // Set before the call, so a Sync made from within Awake does not awake it twice.
        component._awake = true;
        component.Awake();
    }
    // Read again after each callback: it may have changed the node or the component.
    const bool wanted = node._activeInHierarchy && component._enabled && !component._destroyed;
    if (wanted && !component._live) {
        // Set before OnEnable, so a handler that disables its own component gets the matching
        // OnDisable from the nested Sync.
        component._live = true;
        component._liveIndex = _running.Add(&component);
        if (!component._started && !component._startQueued) {
            component._startQueued = true;
            _startQueue.push_back(&component);
        }
        component.OnEnable();
    } else if (!wanted && component._live) {
        component._live = false;
        _running.RemoveAt(component._liveIndex);
        component.OnDisable();
    }
}

void Scene::Forget(Component& component) {
    if (component._live) {
        component._live = false;
        _running.RemoveAt(component._liveIndex);
    }
    if (component._startQueued) {
        // The slot is nulled, not erased, because RunStarts may be walking the queue by index.
        std::replace(_startQueue.begin(), _startQueue.end(), &component,
                     static_cast<Component*>(nullptr));
    }
    _invokes.CancelAll(component);
    _routines.StopAll(component);
}

// The order matters: _dying turns the subtree inactive so that Sync delivers OnDisable, then
// OnDestroy follows while the subtree is still attached, and only then is the node unlinked and
// deleted.
void Scene::DestroyNow(Node& node) {
    node._dying = true;
    node.RefreshActiveInHierarchy();
    node.SyncTree();  // OnDisable
    DeliverOnDestroy(node);
    Node* parent = node._parent;
    auto& siblings = parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const auto& child) { return child.get() == &node; });
    assert(it != siblings.end());
    std::unique_ptr<Node> dead = std::move(*it);
    siblings.erase(it);
    // Deleted after leaving the tree, so its components' destructors see a consistent scene.
}

void Scene::DeliverOnDestroy(Node& node) {
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        Component& component = *node._components[i];
        if (component._destroyed) {
            continue;
        }
        // From here on Sync and Invoke ignore the component, so OnDestroy can neither set it
        // running again nor leave a delayed call.
        component._destroyed = true;
        _invokes.CancelAll(component);
        _routines.StopAll(component);
        if (component._awake) {
            component.OnDestroy();
        }
    }
    for (std::size_t i = 0; i < node._children.size(); ++i) {
        DeliverOnDestroy(*node._children[i]);
    }
}

// ---- Frame passes ----

void Scene::RunStarts() {
    // Index loop: a Start may enable more components, which then start in this same pass.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* component = _startQueue[i];
        if (component == nullptr) {
            continue;
        }
        // A component that stopped before its turn is dropped here; with the flag clear, Sync
        // queues it again when it next becomes live.
        component->_startQueued = false;
        if (component->_live && !component->_started) {
            component->_started = true;
            component->Start();
        }
    }
    _startQueue.clear();
}

void Scene::FixedUpdate() {
    _running.ForEach([](Component& component) {
        if (component._started) {
            component.FixedUpdate();
        }
    });
}

void Scene::Update() {
    _running.ForEach([](Component& component) {
        if (component._started) {
            component.Update();
        }
    });
}

void Scene::RunInvokesAndRoutines() {
    _invokes.Run();
    _routines.Run();
}

void Scene::EndFrame() {
    _running.Compact();
    // Destroying can destroy more (OnDestroy handlers); keep going until nothing is left.
    while (!_destroyQueue.empty()) {
        // Requests made by handlers go to a fresh queue for the next round. A node already deleted
        // along with an ancestor reads as null through its Ref and is skipped.
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : queue) {
            if (Node* node = ref.Get()) {
                DestroyNow(*node);
            }
        }
    }
    if (_reloadRequested) {
        _reloadRequested = false;
        // Load takes its argument by value and moves that copy back into _builder, so the builder
        // is kept for the next Reload.
        Load(_builder);
    }
    _running.Compact();
}

template <class F>
void Scene::ForEachRunningNode(Node& node, const F& visit) {
    // An inactive node has no active descendants, so the whole branch can be left out.
    if (!node._activeInHierarchy) {
        return;
    }
    visit(node);
    for (std::size_t i = 0; i < node._children.size(); ++i) {
        ForEachRunningNode(*node._children[i], visit);
    }
}

void Scene::DeliverApplicationPause(bool paused) {
    ForEachRunningNode(_root, [&](Node& node) {
        for (std::size_t i = 0; i < node._components.size(); ++i) {
            Component& component = *node._components[i];
            if (component._awake && !component._destroyed) {
                component.OnApplicationPause(paused);
            }
        }
    });
}

void Scene::DeliverApplicationQuit() {
    ForEachRunningNode(_root, [&](Node& node) {
        for (std::size_t i = 0; i < node._components.size(); ++i) {
            Component& component = *node._components[i];
            if (component._awake && !component._destroyed) {
                component.OnApplicationQuit();
            }
        }
    });
}

}  // namespace deepvein::engine
