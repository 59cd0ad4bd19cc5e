#pragma once

namespace deepvein::engine {

// Marks a component whose node can be hit by a pointer press (and so blocks what lies below).
class RaycastTarget {
public:
    virtual bool IsRaycastTarget() const = 0;

protected:
    ~RaycastTarget() = default;
};

}  // namespace deepvein::engine
