/*
 * Answers driver requests about what the last frame drew, as JSON. Both commands fetch the draw
 * list from the host anew at each request and pass the draw commands they pick through
 * DescribeDrawCommand, so an entry has the same form in either answer. Requests that cannot be
 * met, for want of a draw list or a node, leave as a DriverError instead of an empty answer.
 */
#include "engine/driver/DrawListCommands.h"

#include <string>

#include "engine/driver/CommandRegistry.h"
#include "engine/driver/DriverError.h"
#include "engine/driver/DriverHost.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListQuery.h"
#include "engine/scene/Scene.h"

namespace deepvein::engine {
namespace {

using Json = nlohmann::json;

Json RectJson(const Rect& rect) {
    return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

Json SizeJson(Vec2 size) {
    return {{"width", size.x}, {"height", size.y}};
}

// DescribeDrawCommand leaves the fill out when it is None, so "none" does not appear in its
// answers.
const char* FillName(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal:
            return "horizontal";
        case FillMethod::Vertical:
            return "vertical";
        case FillMethod::Radial360:
            return "radial";
        case FillMethod::None:
            break;
    }
    return "none";
}

const char* AlignmentName(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return "left";
        case TextAlignment::Right:
            return "right";
        case TextAlignment::Center:
            break;
    }
    return "center";
}

// Turns the host's null into a DriverError, so callers can use the list unchecked.
const DrawList& ListOf(const DriverHost& host) {
    const DrawList* list = host.FrameDrawList();
    if (list == nullptr) {
        throw DriverError("this backend keeps no draw list");
    }
    return *list;
}

// Throws both when the argument cannot be read and when the scene has no such node, so a mistyped
// path is not mistaken for a node that drew nothing.
const Node& Resolve(const Scene& scene, const Json& request) {
    const std::string path = CommandRegistry::String(request, "path");
    const Node* node = scene.Find(path);
    if (node == nullptr) {
        throw DriverError("no node at \"" + path + "\"");
    }
    return *node;
}

}  // namespace

Json DescribeDrawCommand(const DrawCommand& command) {
    // The node may be gone by the time the frame is described; "path" is then null, but the key
    // stays.
    const Node* node = command.LiveNode();
    Json json = {{"kind", ToString(command.kind)},
                 {"path", node != nullptr ? Json(node->Path()) : Json(nullptr)},
                 {"rect", RectJson(command.rect)}};
    if (command.clip) {
        json["clip"] = RectJson(*command.clip);
    }
    // Clip commands paint nothing, so they end here with only kind, path, rect and any clip.
    if (command.kind == DrawKind::PushClip || command.kind == DrawKind::PopClip) {
        return json;
    }
    // The last two hex digits are the colour's own alpha; the command's alpha is reported apart
    // from it, not multiplied in.
    json["colour"] = command.color.ToHexRgba();
    json["alpha"] = command.alpha;
    // Left out when zero, so a reader takes a missing "rotation" as upright.
    if (command.rotation != 0.0f) {
        json["rotation"] = command.rotation;
    }
    switch (command.kind) {
        case DrawKind::Sprite:
            json["sprite"] = command.sprite;
            // Sprites can be partly filled just as plain rectangles can: one with a horizontal
            // fill and amount 0.5 gets "sprite", "fill" and "amount".
            [[fallthrough]];
        case DrawKind::Rect:
            if (command.fill != FillMethod::None) {
                json["fill"] = FillName(command.fill);
                json["amount"] = command.amount;
            }
            break;
        case DrawKind::RoundedRect:
            json["radius"] = command.radius;
            break;
        case DrawKind::Frame:
            json["thickness"] = command.thickness;
            break;
        case DrawKind::Text:
            // Without a laid-out text the entry keeps only the fields set above.
            if (const TextBlock* text = command.text.get()) {
                json["text"] = text->text;
                json["fontSize"] = text->fontSize;
                json["bold"] = text->font.bold;
                json["alignment"] = AlignmentName(text->alignment);
                json["lines"] = text->lines.size();
                // The size the laid-out text takes, next to the box it was given, so a reader can
                // see by how much an overflowing text misses.
                json["measured"] = SizeJson(text->Size());
                json["box"] = SizeJson(command.box);
                json["overflows"] = DrawListQuery::Overflow(command).has_value();
                json["cut"] = text->cut;
            }
            break;
        // Already returned above; named here so that the switch covers these kinds too.
        case DrawKind::PushClip:
        case DrawKind::PopClip:
            break;
    }
    return json;
}

// The handlers keep references to the scene and the host, so both must outlive the registered
// commands.
void RegisterDrawListCommands(CommandRegistry& commands, const Scene& scene,
                              const DriverHost& host) {
    commands.Register("drawlist", "the last frame's draw list, or what the subtree at {path} drew",
                      [&scene, &host](const Json& request) {
                          const DrawList& list = ListOf(host);
                          // Starts as an array because a default Json is null: a subtree that drew
                          // nothing then answers [].
                          Json answer = Json::array();
                          // The scene is searched only when a path is given; without one the whole
                          // list is described in its own order.
                          if (request.contains("path")) {
                              for (const DrawCommand* command :
                                   DrawListQuery(list).Of(Resolve(scene, request), true)) {
                                  answer.push_back(DescribeDrawCommand(*command));
                              }
                          } else {
                              for (const DrawCommand& command : list) {
                                  answer.push_back(DescribeDrawCommand(command));
                              }
                          }
                          return Json{{"scale", list.PixelScale()}, {"commands", answer}};
                      });
    commands.Register(
        "overflows", "texts of the last frame that do not show whole in their boxes",
        [&host](const Json&) {
            Json answer = Json::array();
            // Each overflow points back at its draw command, which is described in full, so the
            // answer holds the text, its measured size and its box.
            for (const TextOverflow& overflow : DrawListQuery(ListOf(host)).Overflows()) {
                answer.push_back(DescribeDrawCommand(*overflow.command));
            }
            return Json{{"overflows", answer}};
        });
}

}  // namespace deepvein::engine
