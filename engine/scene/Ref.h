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
        : target_(&target), life_(NodeOf(target).Life()) {}  // NOLINT: implicit by design

    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

private:
    static const Node& NodeOf(const Node& node) { return node; }
    static const Node& NodeOf(const Component& component) { return component.GetNode(); }

    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace deepvein::engine
