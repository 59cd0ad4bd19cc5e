#pragma once

#include <nlohmann/json.hpp>

namespace deepvein::engine {

class CommandRegistry;
class DriverHost;
class Scene;
struct DrawCommand;

// How the driver shows one drawn thing: its kind, the node that drew it, where, in what colour,
// and what its kind adds (sprite, fill, text with its measured size and box).
nlohmann::json DescribeDrawCommand(const DrawCommand& command);

// `drawlist` (the last frame's commands, or those of the subtree at {path}) and `overflows`
// (texts larger than their boxes), read from the backend's last draw list.
void RegisterDrawListCommands(CommandRegistry& commands, const Scene& scene,
                              const DriverHost& host);

}  // namespace deepvein::engine
