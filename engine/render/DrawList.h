#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace deepvein::engine {

// A frame's drawing as a flat list of commands in draw order (later ones on top): what a backend
// draws, and what tests and the driver ask about instead of looking at pixels.
class DrawList {
public:
    // Empties the list, keeping its storage for the next frame.
    void Clear() { _count = 0; }
    // A new command of `kind` at the end, its fields at their defaults but for its owner (`life`)
    // and a text's block, which the caller sets.
    DrawCommand& Add(DrawKind kind);

    std::span<const DrawCommand> Commands() const { return {_commands.data(), _count}; }
    std::size_t Size() const { return _count; }
    bool Empty() const { return _count == 0; }
    const DrawCommand& operator[](std::size_t index) const { return _commands[index]; }
    const DrawCommand* begin() const { return _commands.data(); }
    const DrawCommand* end() const { return _commands.data() + _count; }

    // Window pixels per canvas pixel the frame was laid out at.
    float PixelScale() const { return _scale; }
    void SetPixelScale(float scale) { _scale = scale; }

private:
    // Slots past `_count` are last frame's: reused so their strings keep their storage.
    std::vector<DrawCommand> _commands;
    std::size_t _count = 0;
    float _scale = 1.0f;
};

}  // namespace deepvein::engine
