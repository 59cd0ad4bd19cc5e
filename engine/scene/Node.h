#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace deepvein::engine {

class Scene;

// A scene object: a name, a tag, an active flag, a place in the tree, a 2D transform and the
// components that give it behaviour. A node is built detached (templates build whole trees that
// way) and comes to life when it is attached to a scene.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // Activation: a node runs when it and all its ancestors are active and it is in a scene.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // ---- Tree ----
    Node* Parent() const { return _parent; }
    Scene* GetScene() const { return _scene; }
    std::size_t ChildCount() const { return _children.size(); }
    Node& Child(std::size_t index) const { return *_children.at(index); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    // Adds a new empty child at the end and returns it.
    Node& CreateChild(std::string name);
    // Adopts a detached tree as the last child; it starts running if this node runs.
    Node& AddChild(std::unique_ptr<Node> child);
    // The descendant at a relative path such as "BottomBar/MinersBtn", or null.
    Node* Find(std::string_view path) const;
    // "GameCanvas/BottomBar/MinersBtn": the names from the root down.
    std::string Path() const;
    std::size_t SiblingIndex() const;
    // Later siblings draw on top and are hit first.
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();

    // ---- Layout ----
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    // The scaled rectangle on the canvas (rotation ignored).
    Rect WorldRect() const;
    // The pivot's place on the canvas.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 position);
    Vec2 WorldScale() const;
    // The pivot's place, the scale and the rectangle on the canvas, from the parent's rectangle
    // and scale: what the three above answer, for walks down the tree that know the parent's.
    struct WorldPlacement {
        Vec2 position;
        Vec2 scale;
        Rect rect;
    };
    WorldPlacement PlaceIn(const Rect& parentRect, Vec2 parentScale) const;
    // Opacity of the node and everything under it, multiplied down the tree when drawn.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    float WorldAlpha() const;
    // Children are drawn and hit only inside this node's rectangle (scroll views, masks).
    bool ClipsChildren() const { return _clipsChildren; }
    void SetClipsChildren(bool clips) { _clipsChildren = clips; }

    // ---- Components ----
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // This node first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // This node first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* node = this; node != nullptr; node = node->_parent) {
            if (T* found = node->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // ---- Lifetime ----
    // Removes the node and its subtree at the end of the frame (a detached node is left to the
    // owner of its pointer).
    void Destroy();
    bool IsDestroyed() const { return _destroyRequested; }
    // Destroy was asked of this node or an ancestor: it goes at the end of the frame.
    bool IsBeingDestroyed() const;
    // Expires when the node is deleted; what Ref<T> watches.
    std::weak_ptr<const void> Life() const { return _life; }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void EnterScene(Scene* scene);
    void RefreshActiveInHierarchy();
    void SyncComponents();
    void SyncTree();

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // only ever true inside a scene
    bool _destroyRequested = false;
    bool _dying = false;  // being destroyed at the end of the frame
    bool _clipsChildren = false;
    bool _keptAcrossLoads = false;  // a top-level node Scene::Load leaves in place
    float _alpha = 1.0f;
    Transform _transform;
    Node* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

}  // namespace deepvein::engine
