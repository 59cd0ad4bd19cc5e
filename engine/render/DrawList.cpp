#include "engine/render/DrawList.h"


namespace deepvein::engine {

DrawCommand& DrawList::Add(DrawKind kind) {
    if (_count == _commands.size()) {
        _commands.emplace_back();
    }
    DrawCommand& command = _commands[_count++];
    // Field by field rather than from a fresh command: the sprite keeps its storage, and the
    // owners left for the caller are mostly last frame's again, which costs nothing to assign.
    command.kind = kind;
    command.rect = {};
    command.pivot = {};
    command.rotation = 0.0f;
    command.color = {};
    command.alpha = 1.0f;
    command.clip.reset();
    command.radius = 0.0f;
    command.fill = FillMethod::None;
    command.amount = 1.0f;
    command.sprite.clear();
    command.thickness = 0.0f;
    if (kind != DrawKind::Text) {
        command.text.reset();
    }
    command.scale = {1.0f, 1.0f};
    command.box = {};
    command.node = nullptr;
    command.source = nullptr;
    return command;
}

}  // namespace deepvein::engine
