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
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger) { _isTrigger = trigger; }
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset) { _offset = offset; }
    // Centre of the shape on the canvas: the node's rectangle centre plus the scaled offset.
    Vec2 WorldCenter() const;
    std::uint64_t Id() const { return _id; }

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

    bool _isTrigger = true;
    Vec2 _offset;
    std::uint64_t _id = NextId();

    static std::uint64_t NextId();
};

// An axis-aligned box; a zero size takes the node's rectangle.
class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }

private:
    bool IsCircle() const override { return false; }
    Vec2 WorldExtent() const override;

    Vec2 _size;
};

// A circle; a zero radius takes half the node's smaller side.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

private:
    bool IsCircle() const override { return true; }
    Vec2 WorldExtent() const override;

    float _radius = 0.0f;
};

}  // namespace deepvein::engine
