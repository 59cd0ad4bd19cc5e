#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {

class BoxCollider2D;
class CircleCollider2D;

// A 2D shape on its node; trigger colliders report the colliders they start touching
// (OnTriggerEnter2D on the components of both nodes, on the fixed step). The other node's tag
// says what touched.
class Collider2D : public Component {
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }
    // Centre of the shape on the canvas: the node's rectangle centre plus the scaled offset.
    Vec2 WorldCenter() const;
    std::uint64_t Id() const { return id_; }

    bool Overlaps(const Collider2D& other) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BoxCollider2D;
    friend class CircleCollider2D;

    // Half extents of a box, or the radius (in x) of a circle, on the canvas.
    virtual bool IsCircle() const = 0;
    virtual Vec2 WorldExtent() const = 0;

    bool isTrigger_ = true;
    Vec2 offset_;
    std::uint64_t id_ = NextId();

    static std::uint64_t NextId();
};

// An axis-aligned box; a zero size takes the node's rectangle.
class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

private:
    bool IsCircle() const override { return false; }
    Vec2 WorldExtent() const override;

    Vec2 size_;
};

// A circle; a zero radius takes half the node's smaller side.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

private:
    bool IsCircle() const override { return true; }
    Vec2 WorldExtent() const override;

    float radius_ = 0.0f;
};

}  // namespace deepvein::engine
