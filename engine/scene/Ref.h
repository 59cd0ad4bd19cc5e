#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace deepvein::engine {

// A non-owning reference to a node or a component that reads as null once the node is gone, for
// holders that may outlive what they point at (a registered instance, a pooled object's owner).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T& target)
        : _target(&target), _life(NodeOf(target).Life()) {}  // NOLINT: implicit by design
    // A target on `owner`, for a holder that sees only its declaration.
    Ref(T& target, const Node& owner) : _target(&target), _life(owner.Life()) {}

    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

private:
    static const Node& NodeOf(const Node& node) { return node; }
    static const Node& NodeOf(const Component& component) { return component.GetNode(); }

    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace deepvein::engine
