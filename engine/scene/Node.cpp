#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Scene.h"

namespace deepvein::engine {
namespace {

// The rectangle a top-level or detached node lays itself out in.
constexpr Rect kCanvasRect{0.0f, 0.0f, kCanvasSize.x, kCanvasSize.y};

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    children_.clear();
    while (!components_.empty()) {
        components_.pop_back();
    }
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    if (scene_ != nullptr) {
        RefreshActiveInHierarchy();
        SyncTree();
    }
}

Node& Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    assert(child && child->parent_ == nullptr && child->scene_ == nullptr);
    Node& added = *child;
    added.parent_ = this;
    children_.push_back(std::move(child));
    if (scene_ != nullptr) {
        added.EnterScene(scene_);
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
        const auto it = std::find_if(node->children_.begin(), node->children_.end(),
                                     [&](const auto& child) { return child->name_ == name; });
        if (it == node->children_.end()) {
            return nullptr;
        }
        node = it->get();
    }
    return node == this ? nullptr : const_cast<Node*>(node);
}

std::string Node::Path() const {
    // The topmost ancestor is the scene's invisible root (or a detached tree's top): not named.
    std::string path = name_;
    for (const Node* node = parent_; node != nullptr && node->parent_ != nullptr;
         node = node->parent_) {
        path = node->name_ + "/" + path;
    }
    return path;
}

std::size_t Node::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const std::size_t from = SiblingIndex();
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(parent_->children_.size() - 1);
    }
}

Vec2 Node::WorldScale() const {
    const Vec2 parentScale = parent_ != nullptr ? parent_->WorldScale() : Vec2{1.0f, 1.0f};
    return parentScale * transform_.scale;
}

Vec2 Node::WorldPosition() const {
    const Rect parentRect = parent_ != nullptr ? parent_->WorldRect() : kCanvasRect;
    const Vec2 parentScale = parent_ != nullptr ? parent_->WorldScale() : Vec2{1.0f, 1.0f};
    const Vec2 anchorPoint = parentRect.Origin() + parentRect.Size() * transform_.anchor;
    return anchorPoint + (transform_.position + transform_.animationOffset) * parentScale;
}

void Node::SetWorldPosition(Vec2 position) {
    const Rect parentRect = parent_ != nullptr ? parent_->WorldRect() : kCanvasRect;
    const Vec2 parentScale = parent_ != nullptr ? parent_->WorldScale() : Vec2{1.0f, 1.0f};
    const Vec2 anchorPoint = parentRect.Origin() + parentRect.Size() * transform_.anchor;
    const Vec2 offset = position - anchorPoint;
    transform_.position = {parentScale.x != 0.0f ? offset.x / parentScale.x : 0.0f,
                           parentScale.y != 0.0f ? offset.y / parentScale.y : 0.0f};
    transform_.position = transform_.position - transform_.animationOffset;
}

Rect Node::WorldRect() const {
    const Vec2 pivotPoint = WorldPosition();
    const Vec2 size = transform_.size * WorldScale();
    const Vec2 origin = pivotPoint - size * transform_.pivot;
    return {origin.x, origin.y, size.x, size.y};
}

float Node::WorldAlpha() const {
    return parent_ != nullptr ? parent_->WorldAlpha() * alpha_ : alpha_;
}

void Node::Destroy() {
    if (scene_ == nullptr || destroyRequested_ || this == &scene_->Root()) {
        return;
    }
    destroyRequested_ = true;
    scene_->QueueDestroy(*this);
}

bool Node::IsBeingDestroyed() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (node->destroyRequested_) {
            return true;
        }
    }
    return false;
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.node_ = this;
    components_.push_back(std::move(component));
    if (scene_ != nullptr) {
        scene_->Sync(added);
    }
}

void Node::EnterScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) {
        child->EnterScene(scene);
    }
}

void Node::RefreshActiveInHierarchy() {
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
    activeInHierarchy_ = scene_ != nullptr && activeSelf_ && !dying_ && parentActive;
    for (auto& child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void Node::SyncComponents() {
    if (!activeInHierarchy_ && scene_ != nullptr) {
        for (auto& component : components_) {
            scene_->Routines().StopAll(*component);
        }
    }
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        scene_->Sync(*components_[i]);
    }
}

void Node::SyncTree() {
    SyncComponents();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->SyncTree();
    }
}

}  // namespace deepvein::engine
