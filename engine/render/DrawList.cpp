#include "engine/render/DrawList.h"

#include <utility>

namespace deepvein::engine {

DrawCommand& DrawList::Add(DrawKind kind) {
    if (_count == _commands.size()) {
        _commands.emplace_back();
    } else {
        DrawCommand& slot = _commands[_count];
        std::string sprite = std::move(slot.sprite);
        sprite.clear();
        slot = DrawCommand{};
        slot.sprite = std::move(sprite);
    }
    DrawCommand& command = _commands[_count++];
    command.kind = kind;
    return command;
}

}  // namespace deepvein::engine
