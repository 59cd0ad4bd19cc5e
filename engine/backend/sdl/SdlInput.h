#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/Vec2.h"
#include "engine/platform/Clipboard.h"

namespace deepvein::engine {

class Engine;
class InputField;
class SdlWindow;

// Turns SDL's events into the engine's: presses (mouse or touch) on the canvas, scrolling by wheel
// or drag, typed text and editing keys (arrows, Home, End, Backspace, Delete, Enter, Escape, Tab,
// Shift+Tab, Ctrl+V from the clipboard) for the focused input field, closing the window as quit,
// minimising or hiding it as the application going to the background and the player's resizing.
class SdlInput {
public:
    // What the events handled by one Poll asked of the frame loop.
    struct Polled {
        bool pressed = false;  // a press, a wheel notch or a key: answered by a frame at once
        bool input = false;    // a drag goes on: frames at the display's rate
        bool redraw = false;   // the window was shown, uncovered or sized: draw all of it again
    };

    SdlInput(Engine& engine, SdlWindow& window, Clipboard& clipboard);

    // Handles every waiting event. `focused` is the input field typed text goes to, if any.
    Polled Poll(InputField* focused);

private:
    void Handle(const SDL_Event& event, InputField* focused, Polled& polled);
    void Press(Vec2 point);
    void Key(const SDL_KeyboardEvent& key, InputField& focused);
    void Scroll(Vec2 point, float dy);

    Engine& _engine;
    SdlWindow& _window;
    Clipboard& _clipboard;
    std::optional<Vec2> _drag;  // where the pointer went down and still is held
    bool _typing = false;
};

}  // namespace deepvein::engine
