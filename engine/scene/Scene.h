#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/time/InvokeScheduler.h"
#include "engine/time/RoutineScheduler.h"

namespace deepvein::engine {

class Engine;

// The portrait canvas every layout is made for; backends scale it to the window.
inline constexpr Vec2 kCanvasSize{540.0f, 960.0f};

// A function that builds a detached node tree: the engine's form of an editor prefab.
using Template = std::function<std::unique_ptr<Node>()>;

// The live tree of nodes and the running of their components: lifecycle callbacks, the per-step
// and per-frame passes, delayed calls, routines and end-of-frame destruction.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return _engine; }

    // ---- Content ----
    // The invisible parent of the top-level nodes; it covers the canvas.
    Node& Root() { return _root; }
    const Node& Root() const { return _root; }
    Node& CreateRoot(std::string name) { return _root.CreateChild(std::move(name)); }
    // A node by its path from the top, "GameCanvas/BottomBar/MinersBtn"; null if there is none.
    Node* Find(std::string_view path) const { return _root.Find(path); }
    // Builds the template and attaches the tree under `parent` (the top level when null).
    Node& Instantiate(const Template& build, Node* parent = nullptr);
    // Same, answering the component T on the built tree's top node.
    template <class T>
    T& Instantiate(const Template& build, Node* parent = nullptr) {
        T* component = Instantiate(build, parent).GetComponent<T>();
        if (component == nullptr) {
            MissingComponent();
        }
        return *component;
    }

    // Replaces the content with what `builder` makes, now; nodes kept across loads stay.
    void Load(std::function<void(Scene&)> builder);
    // A top-level node that outlives Load and Reload (a root that must exist once per process),
    // until it is destroyed or the scene itself goes.
    void KeepAcrossLoads(Node& topLevel);
    // Builds the content again from the last Load, at the end of this frame.
    void Reload() { _reloadRequested = true; }
    // Destroys every node now, kept ones too (OnDisable and OnDestroy are delivered).
    void Clear();

    RoutineScheduler& Routines() { return _routines; }
    InvokeScheduler& Invokes() { return _invokes; }
    // Components currently enabled and active.
    std::size_t RunningCount() const;

    // ---- Frame passes, driven by Engine::Frame ----
    void RunStarts();
    void FixedUpdate();
    void Update();
    void RunInvokesAndRoutines();
    // Destroys what was destroyed during the frame, then reloads if asked.
    void EndFrame();
    void DeliverApplicationPause(bool paused);
    void DeliverApplicationQuit();

private:
    friend class Node;
    friend class Component;

    void Sync(Component& component);
    void Forget(Component& component);
    void QueueDestroy(Node& node) { _destroyQueue.push_back(Ref<Node>(node)); }
    void DestroyNow(Node& node);
    // Destroys the top-level nodes that are not kept across loads.
    void ClearLoaded();
    void DeliverOnDestroy(Node& node);
    static void Place(Component*& component, std::size_t position);
    template <class F>
    void ForEachRunningNode(Node& node, const F& visit);
    [[noreturn]] static void MissingComponent();

    Engine& _engine;
    RoutineScheduler _routines;
    InvokeScheduler _invokes;
    // Live components in the order they were enabled. Those that stop leave holes, closed between
    // passes rather than one by one.
    LiveList<Component*> _running{&Scene::Place};
    std::vector<Component*> _startQueue;
    std::vector<Ref<Node>> _destroyQueue;
    std::function<void(Scene&)> _builder;
    bool _reloadRequested = false;
    Node _root{"Scene"};  // last: its subtree goes before the schedulers it uses
};

}  // namespace deepvein::engine
