/*
 * Answers text commands against a running engine: a line is parsed as a JSON object, its `cmd` is
 * looked up in the registry, and what the registered function returns is merged into a one-line
 * answer. The functions report failure by throwing, and Handle turns DriverError and JSON
 * exceptions into an answer with `ok` false. Commands that act on a node find it through Resolve,
 * and presses and scrolling go through PointerInput, so they meet the same covering and clipping
 * as a pointer. The `quit` command and Run share `_finished`, which ends the loop once the current
 * answer is written.
 */
#include "engine/driver/Driver.h"

#include <cstddef>
#include <istream>
#include <ostream>

#include "engine/app/Engine.h"
#include "engine/driver/DrawListCommands.h"
#include "engine/driver/DriverError.h"
#include "engine/driver/DriverHost.h"
#include "engine/driver/NodeJson.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"

namespace deepvein::engine {
namespace {

// Longer advances would keep the caller waiting for minutes of real time.
constexpr double kMaxAdvanceSeconds = 3600.0;

// A missing node becomes JSON null, so the key is still present in the answer.
nlohmann::json PathOrNull(const Node* node) {
    return node != nullptr ? nlohmann::json(node->Path()) : nlohmann::json(nullptr);
}

// Climbs the parents from `inner`, so a node counts as within itself; a null `inner` is within
// nothing.
bool IsWithin(const Node* inner, const Node* outer) {
    for (; inner != nullptr; inner = inner->Parent()) {
        if (inner == outer) {
            return true;
        }
    }
    return false;
}

// A blocked press has a target but a null handler; a press on empty space has null for both.
nlohmann::json HitJson(const PointerHit& hit) {
    return {{"outcome", ToString(hit.outcome)},
            {"target", PathOrNull(hit.target)},
            {"handler", PathOrNull(hit.handler)}};
}

}  // namespace

// The built-in commands capture `this`, which stays valid because the driver can't be copied. The
// engine and the host are held by reference and must outlive it.
Driver::Driver(Engine& engine, DriverHost& host) : _engine(engine), _host(host) {
    RegisterBuiltins();
}

std::string Driver::Handle(std::string_view line) {
    Json answer;
    Json request;
    // Parsing has its own try because a line that fails here yields no request, and so no `id` to
    // hand back.
    try {
        request = Json::parse(line);
    } catch (const Json::parse_error& error) {
        return Json{{"ok", false}, {"error", std::string("not JSON: ") + error.what()}}.dump();
    }
    try {
        // Valid JSON is not enough: `[1]` parses, but has no `cmd` to look up.
        if (!request.is_object()) {
            throw DriverError("a command is a JSON object");
        }
        const std::string name = CommandRegistry::String(request, "cmd");
        const CommandRegistry::Command* command = _commands.Find(name);
        if (command == nullptr) {
            throw DriverError("unknown command \"" + name + "\"");
        }
        Json result = (*command)(request);
        // Starts from `ok` and merges the result's keys over it, so a command that returned its
        // own `ok` would replace this one. A result that is not an object adds nothing.
        answer = Json{{"ok", true}};
        if (result.is_object()) {
            answer.update(result);
        }
    } catch (const DriverError& error) {
        answer = Json{{"ok", false}, {"error", error.what()}};
    } catch (const Json::exception& error) {
        answer = Json{{"ok", false}, {"error", std::string("bad arguments: ") + error.what()}};
    }
    // Copied back unchanged, whatever its JSON type, and on failures too, so the caller can match
    // answers to requests. The object check comes first because a request that was an array or a
    // number also gets here.
    if (request.is_object() && request.contains("id")) {
        answer["id"] = request["id"];
    }
    // Replace rather than throw on text that is not UTF-8 (a node name, a typed text).
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// `_finished` is tested before reading, so no further line is taken from the input after a quit.
int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!_finished && std::getline(in, line)) {
        // Blank lines get no answer at all; `\r` is in the set so that an empty line ending in
        // CRLF counts as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        // Flushed after each answer, since a caller may wait for it before sending the next
        // command.
        out << Handle(line) << '\n' << std::flush;
        // The program quit by itself (a quit button): nothing more to drive.
        if (_engine.QuitRequested()) {
            _finished = true;
        }
    }
    // Reached with `_finished` still false only when the input ended without a quit, so the engine
    // is not told to quit a second time.
    if (!_finished) {
        _engine.Quit();
        _finished = true;
    }
    return 0;
}

void Driver::RegisterBuiltins() {
    _commands.Register("advance", "run {seconds} of virtual time",
                       [this](const Json& r) { return Advance(r); });
    _commands.Register("tap", "press the canvas point {x, y}",
                       [this](const Json& r) { return Tap(r); });
    _commands.Register("click", "press the centre of the node at {path}",
                       [this](const Json& r) { return Click(r); });
    _commands.Register("scroll",
                       "scroll the list under the node at {path} by {dy} canvas pixels, as a "
                       "drag upwards does (negative: back up)",
                       [this](const Json& r) { return Scroll(r); });
    _commands.Register("node", "describe the node at {path}",
                       [this](const Json& r) { return NodeAt(r); });
    _commands.Register("tree", "the scene tree, or the subtree at {path}",
                       [this](const Json& r) { return Tree(r); });
    _commands.Register("type", "replace the text of the input field at {path} with {text}",
                       [this](const Json& r) { return Type(r); });
    _commands.Register("pause", "send the application to the background", [this](const Json&) {
        _engine.Pause();
        return Json{{"paused", _engine.IsPaused()}};
    });
    _commands.Register("resume", "bring the application back", [this](const Json&) {
        _engine.Resume();
        return Json{{"paused", _engine.IsPaused()}};
    });
    _commands.Register("focus",
                       "give the window the focus {focused} (false: another program is in front)",
                       [this](const Json& r) {
                           _engine.SetFocused(CommandRegistry::Bool(r, "focused"));
                           return Json{{"focused", _engine.IsFocused()}};
                       });
    _commands.Register("quit", "close the application and end the driver", [this](const Json&) {
        _engine.Quit();
        _finished = true;
        return Json::object();
    });
    _commands.Register("log", "log lines since the last call",
                       [this](const Json&) { return TakeLog(); });
    _commands.Register("screenshot", "write the frame to the PNG file {path}",
                       [this](const Json& r) {
                           const std::string path = CommandRegistry::String(r, "path");
                           _host.Screenshot(path);
                           return Json{{"path", path}};
                       });
    // These commands keep working from the scene and host given here, beside the ones registered
    // above.
    RegisterDrawListCommands(_commands, _engine.GetScene(), _host);
    // The list is built when the command runs, so it also names commands added later through
    // Commands().
    _commands.Register("commands", "the commands this driver knows", [this](const Json&) {
        Json list = Json::object();
        for (const auto& [name, summary] : _commands.List()) {
            list[name] = summary;
        }
        return Json{{"commands", list}};
    });
}

Driver::Json Driver::Advance(const Json& request) {
    const double seconds = CommandRegistry::Number(request, "seconds");
    // Written as a negated range so that NaN, for which every comparison is false, is refused as
    // well. Both 0 and 3600 are accepted.
    if (!(seconds >= 0.0 && seconds <= kMaxAdvanceSeconds)) {
        throw DriverError("\"seconds\" must be between 0 and 3600");
    }
    // Runs before the clock is read below, so the answer gives the time and frame count after the
    // advance.
    _host.Advance(seconds);
    return {{"time", _engine.GetTime().Now()},
            {"frames", _engine.GetTime().FrameCount()},
            {"fixedStep", _engine.GetTime().FixedStep()},
            {"paused", _engine.IsPaused()}};
}

// Unlike Click, this refuses nothing: a tap on empty space or on a blocked spot still answers
// `ok`, and the outcome tells what happened.
Driver::Json Driver::Tap(const Json& request) {
    const Vec2 point{static_cast<float>(CommandRegistry::Number(request, "x")),
                     static_cast<float>(CommandRegistry::Number(request, "y"))};
    return HitJson(PointerInput::Press(_engine.GetScene(), point));
}

// Presses the node's centre, but only if that press would arrive at the node; otherwise it throws
// and leaves the scene untouched.
Driver::Json Driver::Click(const Json& request) {
    Node& node = Resolve(request);
    if (!node.ActiveInHierarchy()) {
        throw DriverError("\"" + node.Path() + "\" is not active");
    }
    // Aimed first: a click that is refused presses nothing, not even what covers the node.
    const Vec2 centre = node.WorldRect().Center();
    const PointerHit aim = PointerInput::Aim(_engine.GetScene(), centre);
    // Where several nodes share the path (two popups of one kind stacked), the one the player
    // sees on top is the one a click at that place reaches.
    const bool reached = IsWithin(aim.handler, &node) || IsWithin(&node, aim.handler) ||
                         (aim.handler != nullptr && aim.handler->Path() == node.Path());
    // The handler may lie inside the node (a panel with a button at its centre) or around it (a
    // label within a button); both count as reached. With no handler, the error names the target
    // that blocks the press, if there is one.
    if (aim.handler == nullptr || !reached) {
        throw DriverError("\"" + node.Path() + "\" is covered by " +
                          (aim.target != nullptr ? "\"" + aim.target->Path() + "\""
                                                 : std::string("nothing that takes presses")));
    }
    if (aim.outcome == PointerHit::Outcome::Refused) {
        throw DriverError("\"" + aim.handler->Path() + "\" is not interactable");
    }
    // Delivers the aim already checked instead of aiming again, so the press goes to the handler
    // that passed.
    return HitJson(PointerInput::Deliver(aim, centre));
}

Driver::Json Driver::Scroll(const Json& request) {
    Node& node = Resolve(request);
    const double dy = CommandRegistry::Number(request, "dy");
    if (!node.ActiveInHierarchy()) {
        throw DriverError("\"" + node.Path() + "\" is not active");
    }
    // The sign is turned because PointerInput counts pointer movement, where down is positive. A
    // `dy` of 30 is passed as -30, and PointerInput turns it again, so the view is scrolled by
    // +30.
    ScrollView* view = PointerInput::Scroll(_engine.GetScene(), node.WorldRect().Center(),
                                            -static_cast<float>(dy));
    if (view == nullptr) {
        throw DriverError("nothing scrolls under \"" + node.Path() + "\"");
    }
    // Read after scrolling, so the caller can compare the position reached with the furthest one.
    return {{"view", view->GetNode().Path()},
            {"position", view->ContentPosition().y},
            {"max", view->MaxPosition().y}};
}

Driver::Json Driver::NodeAt(const Json& request) {
    return {{"node", DescribeNode(Resolve(request))}};
}

// With a path the answer holds one described node; without it, an array of the root's children,
// the root itself being left out.
Driver::Json Driver::Tree(const Json& request) {
    if (request.contains("path")) {
        return {{"tree", DescribeTree(Resolve(request))}};
    }
    Json roots = Json::array();
    for (const auto& root : _engine.GetScene().Root().Children()) {
        roots.push_back(DescribeTree(*root));
    }
    return {{"tree", roots}};
}

Driver::Json Driver::Type(const Json& request) {
    Node& node = Resolve(request);
    const std::string text = CommandRegistry::String(request, "text");
    InputField* field = node.GetComponent<InputField>();
    if (field == nullptr) {
        throw DriverError("\"" + node.Path() + "\" is no input field");
    }
    // Both are needed: the node can be active while the field component on it is disabled.
    if (!node.ActiveInHierarchy() || !field->IsActiveAndEnabled()) {
        throw DriverError("\"" + node.Path() + "\" is not active");
    }
    if (!field->Interactable()) {
        throw DriverError("\"" + node.Path() + "\" is not interactable");
    }
    // As a player would: focus the field, clear it, then type one character at a time, so the
    // field sees each change and its character limit.
    field->Focus();
    field->SetValue({});
    // Cuts the text at UTF-8 character starts: continuation bytes have the form 10xxxxxx, so `&
    // 0xC0` gives 0x80 for them. For "é" (C3 A9), `end` starts at 1, A9 moves it to 2, and both
    // bytes go to the field in one call. An empty text skips the loop and leaves the field
    // cleared.
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = begin + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        field->Type(std::string_view(text).substr(begin, end - begin));
        begin = end;
    }
    // Answers what the field shows, which can differ from the text sent, for instance when the
    // character limit cut it.
    return {{"path", node.Path()}, {"value", field->ShownValue()}};
}

Driver::Json Driver::TakeLog() {
    return {{"lines", _capture.Take()}};
}

// Throws when the path finds nothing, so callers can use the reference without a null check.
Node& Driver::Resolve(const Json& request) {
    const std::string path = CommandRegistry::String(request, "path");
    Node* node = _engine.GetScene().Find(path);
    if (node == nullptr) {
        throw DriverError("no node at \"" + path + "\"");
    }
    return *node;
}

}  // namespace deepvein::engine
