/*
 * Keeps the node tree and turns changes in it into component callbacks. Activity is worked out in
 * two passes: the flags of the whole subtree are refreshed first, then its components are handed
 * to Scene::Sync. A detached tree only records its state, which takes effect when it is added
 * under a node in a scene. Layout is not cached: positions, scales and rectangles are computed
 * from the ancestors on each call.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Scene.h"

namespace deepvein::engine {
namespace {

// The rectangle a top-level or detached node lays itself out in.
constexpr Rect kCanvasRect{0.0f, 0.0f, kCanvasSize.x, kCanvasSize.y};

}  // namespace

Node::Node(std::string name) : _name(std::move(name)) {}

// Children go before this node's own components, and components go last added first. Doing it in
// the body keeps _scene readable for the component destructors, which reach the scene through
// their node.
Node::~Node() {
    _children.clear();
    while (!_components.empty()) {
        _components.pop_back();
    }
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    if (_scene != nullptr) {
        RefreshActiveInHierarchy();
        SyncTree();
    }
}

Node& Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    assert(child && child->_parent == nullptr && child->_scene == nullptr);
    Node& added = *child;
    added._parent = this;
    _children.push_back(std::move(child));
    if (_scene != nullptr) {
        // The whole subtree gets its scene and flags before the first callback, so an Awake can
        // already use nodes deeper in the added tree.
        added.EnterScene(_scene);
        added.RefreshActiveInHierarchy();
        added.SyncTree();
    }
    return added;
}

Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // The first child with the name wins and there is no going back: with two siblings "A",
        // the path "A/B" looks for B in the first alone.
        const auto it = std::find_if(node->_children.begin(), node->_children.end(),
                                     [&](const auto& child) { return child->_name == name; });
        if (it == node->_children.end()) {
            return nullptr;
        }
        node = it->get();
    }
    // An empty path takes no step and gives null, not this node.
    return node == this ? nullptr : const_cast<Node*>(node);
}

std::string Node::Path() const {
    // The topmost ancestor is the scene's invisible root (or a detached tree's top): not named.
    std::string path = _name;
    for (const Node* node = _parent; node != nullptr && node->_parent != nullptr;
         node = node->_parent) {
        path = node->_name + "/" + path;
    }
    return path;
}

std::size_t Node::SiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    const std::size_t from = SiblingIndex();
    // The index is the final place, counted after the node is taken out: in A B C D, moving B to 3
    // gives A C D B. Larger values are clamped to the last place.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Node::SetAsLastSibling() {
    if (_parent != nullptr) {
        SetSiblingIndex(_parent->_children.size() - 1);
    }
}

Vec2 Node::WorldScale() const {
    const Vec2 parentScale = _parent != nullptr ? _parent->WorldScale() : Vec2{1.0f, 1.0f};
    return parentScale * _transform.scale;
}

Vec2 Node::WorldPosition() const {
    const Rect parentRect = _parent != nullptr ? _parent->WorldRect() : kCanvasRect;
    const Vec2 parentScale = _parent != nullptr ? _parent->WorldScale() : Vec2{1.0f, 1.0f};
    return PlaceIn(parentRect, parentScale).position;
}

// The parent's scale stretches the offset, while the node's own scale leaves its pivot in place.
// In a 540 by 960 parent at scale 1, a node with default anchor, pivot and size, no offset and
// scale 2 has its pivot at (270, 480), a size of 200 by 200 and its origin at (170, 380).
Node::WorldPlacement Node::PlaceIn(const Rect& parentRect, Vec2 parentScale) const {
    const Vec2 anchorPoint = parentRect.Origin() + parentRect.Size() * _transform.anchor;
    const Vec2 position =
        anchorPoint + (_transform.position + _transform.animationOffset) * parentScale;
    const Vec2 scale = parentScale * _transform.scale;
    const Vec2 size = _transform.size * scale;
    const Vec2 origin = position - size * _transform.pivot;
    return {position, scale, {origin.x, origin.y, size.x, size.y}};
}

void Node::SetWorldPosition(Vec2 position) {
    const Rect parentRect = _parent != nullptr ? _parent->WorldRect() : kCanvasRect;
    const Vec2 parentScale = _parent != nullptr ? _parent->WorldScale() : Vec2{1.0f, 1.0f};
    const Vec2 anchorPoint = parentRect.Origin() + parentRect.Size() * _transform.anchor;
    const Vec2 offset = position - anchorPoint;
    // Undoes PlaceIn: with a parent scale of 2, a target 40 from the anchor point and an animation
    // offset of 5, the position becomes 40 / 2 - 5 = 15. An axis with zero scale cannot be
    // inverted, so its offset counts as 0.
    _transform.position = {parentScale.x != 0.0f ? offset.x / parentScale.x : 0.0f,
                           parentScale.y != 0.0f ? offset.y / parentScale.y : 0.0f};
    _transform.position = _transform.position - _transform.animationOffset;
}

Rect Node::WorldRect() const {
    const Rect parentRect = _parent != nullptr ? _parent->WorldRect() : kCanvasRect;
    const Vec2 parentScale = _parent != nullptr ? _parent->WorldScale() : Vec2{1.0f, 1.0f};
    return PlaceIn(parentRect, parentScale).rect;
}

float Node::WorldAlpha() const {
    return _parent != nullptr ? _parent->WorldAlpha() * _alpha : _alpha;
}

void Node::Destroy() {
    if (_scene == nullptr || _destroyRequested || this == &_scene->Root()) {
        return;
    }
    _destroyRequested = true;
    _scene->QueueDestroy(*this);
}

bool Node::IsBeingDestroyed() const {
    for (const Node* node = this; node != nullptr; node = node->_parent) {
        if (node->_destroyRequested) {
            return true;
        }
    }
    return false;
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // Must be set before Sync, since Awake and OnEnable may run inside this call and use the node.
    added._node = this;
    _components.push_back(std::move(component));
    if (_scene != nullptr) {
        _scene->Sync(added);
    }
}

void Node::EnterScene(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) {
        child->EnterScene(scene);
    }
}

void Node::RefreshActiveInHierarchy() {
    const bool parentActive = _parent == nullptr || _parent->_activeInHierarchy;
    _activeInHierarchy = _scene != nullptr && _activeSelf && !_dying && parentActive;
    for (auto& child : _children) {
        child->RefreshActiveInHierarchy();
    }
}

void Node::SyncComponents() {
    if (!_activeInHierarchy && _scene != nullptr) {
        // Sync does not touch routines, so they are stopped here, before any OnDisable of this
        // node runs.
        for (auto& component : _components) {
            _scene->Routines().StopAll(*component);
        }
    }
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _scene->Sync(*_components[i]);
    }
}

void Node::SyncTree() {
    SyncComponents();
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->SyncTree();
    }
}

}  // namespace deepvein::engine
