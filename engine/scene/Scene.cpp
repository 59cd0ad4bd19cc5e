#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/core/EngineLog.h"

namespace deepvein::engine {

Scene::Scene(Engine& engine)
    : engine_(engine), routines_(engine.GetTime()), invokes_(engine.GetTime()) {
    root_.scene_ = this;
    root_.transform_.anchor = {0.0f, 0.0f};
    root_.transform_.pivot = {0.0f, 0.0f};
    root_.transform_.size = kCanvasSize;
    root_.activeInHierarchy_ = true;
}

Scene::~Scene() {
    Clear();
}

Node& Scene::Instantiate(const Template& build, Node* parent) {
    return (parent != nullptr ? *parent : root_).AddChild(build());
}

void Scene::MissingComponent() {
    EngineLog::Error("Instantiate: the template's top node lacks the asked component");
    std::abort();
}

void Scene::Load(std::function<void(Scene&)> builder) {
    Clear();
    builder_ = std::move(builder);
    if (builder_) {
        builder_(*this);
    }
}

void Scene::Clear() {
    while (!root_.children_.empty()) {
        DestroyNow(*root_.children_.back());
    }
    destroyQueue_.clear();
}

std::size_t Scene::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](Component* c) { return c != nullptr; }));
}

// ---- Lifecycle ----

void Scene::Sync(Component& component) {
    const Node& node = *component.node_;
    if (component.destroyed_) {
        return;
    }
    if (node.activeInHierarchy_ && !component.awake_) {
        component.awake_ = true;
        component.Awake();
    }
    // Read again after each callback: it may have changed the node or the component.
    const bool wanted = node.activeInHierarchy_ && component.enabled_ && !component.destroyed_;
    if (wanted && !component.live_) {
        component.live_ = true;
        component.liveIndex_ = running_.size();
        running_.push_back(&component);
        if (!component.started_ && !component.startQueued_) {
            component.startQueued_ = true;
            startQueue_.push_back(&component);
        }
        component.OnEnable();
    } else if (!wanted && component.live_) {
        component.live_ = false;
        running_[component.liveIndex_] = nullptr;
        runningHasHoles_ = true;
        component.OnDisable();
    }
}

void Scene::Forget(Component& component) {
    if (component.live_) {
        component.live_ = false;
        running_[component.liveIndex_] = nullptr;
        runningHasHoles_ = true;
    }
    if (component.startQueued_) {
        std::replace(startQueue_.begin(), startQueue_.end(), &component,
                     static_cast<Component*>(nullptr));
    }
    invokes_.CancelAll(component);
    routines_.StopAll(component);
}

void Scene::CompactRunning() {
    if (iterating_ || !runningHasHoles_) {
        return;
    }
    std::erase(running_, nullptr);
    for (std::size_t i = 0; i < running_.size(); ++i) {
        running_[i]->liveIndex_ = i;
    }
    runningHasHoles_ = false;
}

void Scene::DestroyNow(Node& node) {
    node.dying_ = true;
    node.RefreshActiveInHierarchy();
    node.SyncTree();  // OnDisable
    DeliverOnDestroy(node);
    Node* parent = node.parent_;
    auto& siblings = parent->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const auto& child) { return child.get() == &node; });
    assert(it != siblings.end());
    std::unique_ptr<Node> dead = std::move(*it);
    siblings.erase(it);
    // Deleted after leaving the tree, so its components' destructors see a consistent scene.
}

void Scene::DeliverOnDestroy(Node& node) {
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& component = *node.components_[i];
        if (component.destroyed_) {
            continue;
        }
        component.destroyed_ = true;
        invokes_.CancelAll(component);
        routines_.StopAll(component);
        if (component.awake_) {
            component.OnDestroy();
        }
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        DeliverOnDestroy(*node.children_[i]);
    }
}

// ---- Frame passes ----

void Scene::RunStarts() {
    // Index loop: a Start may enable more components, which then start in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* component = startQueue_[i];
        if (component == nullptr) {
            continue;
        }
        component->startQueued_ = false;
        if (component->live_ && !component->started_) {
            component->started_ = true;
            component->Start();
        }
    }
    startQueue_.clear();
}

void Scene::FixedUpdate() {
    iterating_ = true;
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = running_[i];
        if (component != nullptr && component->started_) {
            component->FixedUpdate();
        }
    }
    iterating_ = false;
    CompactRunning();
}

void Scene::Update() {
    iterating_ = true;
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = running_[i];
        if (component != nullptr && component->started_) {
            component->Update();
        }
    }
    iterating_ = false;
    CompactRunning();
}

void Scene::RunInvokesAndRoutines() {
    invokes_.Run();
    routines_.Run();
}

void Scene::EndFrame() {
    CompactRunning();
    // Destroying can destroy more (OnDestroy handlers); keep going until nothing is left.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            if (Node* node = ref.Get()) {
                DestroyNow(*node);
            }
        }
    }
    if (reloadRequested_) {
        reloadRequested_ = false;
        Load(builder_);
    }
    CompactRunning();
}

template <class F>
void Scene::ForEachRunningNode(Node& node, const F& visit) {
    if (!node.activeInHierarchy_) {
        return;
    }
    visit(node);
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        ForEachRunningNode(*node.children_[i], visit);
    }
}

void Scene::DeliverApplicationPause(bool paused) {
    ForEachRunningNode(root_, [&](Node& node) {
        for (std::size_t i = 0; i < node.components_.size(); ++i) {
            Component& component = *node.components_[i];
            if (component.awake_ && !component.destroyed_) {
                component.OnApplicationPause(paused);
            }
        }
    });
}

void Scene::DeliverApplicationQuit() {
    ForEachRunningNode(root_, [&](Node& node) {
        for (std::size_t i = 0; i < node.components_.size(); ++i) {
            Component& component = *node.components_[i];
            if (component.awake_ && !component.destroyed_) {
                component.OnApplicationQuit();
            }
        }
    });
}

}  // namespace deepvein::engine
