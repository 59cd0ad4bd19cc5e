/*
 * Empties SDL's event queue on each poll and turns the events into calls on the engine, the window
 * or the focused input field. An event passes through two switches: the first only notes in the
 * Polled result what the frame loop should answer, the second carries the event out. A press on
 * the canvas is queued for the engine and starts a drag, which later motions use for scrolling
 * until a release ends it. The drag and the text input state last from one poll to the next.
 */
#include "engine/backend/sdl/SdlInput.h"

#include "engine/app/Engine.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"

namespace deepvein::engine {
namespace {

// Canvas pixels one notch of a mouse wheel scrolls.
constexpr float kWheelStep = 48.0f;

// The left and top edges belong to the canvas, the right and bottom ones do not: x = 0 is on it, x
// equal to the canvas width is off it.
bool OnCanvas(Vec2 point) {
    return point.x >= 0.0f && point.y >= 0.0f && point.x < kCanvasSize.x && point.y < kCanvasSize.y;
}

}  // namespace

SdlInput::SdlInput(Engine& engine, SdlWindow& window, Clipboard& clipboard)
    : _engine(engine), _window(window), _clipboard(clipboard) {
    SDL_StopTextInput();  // on only while an input field has the focus
}

SdlInput::Polled SdlInput::Poll(InputField* focused) {
    // Switches text input only when focus appears or goes away; moving straight from one field to
    // another leaves it running.
    if ((focused != nullptr) != _typing) {
        _typing = focused != nullptr;
        _typing ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    Polled polled;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event, focused, polled);
    }
    return polled;
}

void SdlInput::Handle(const SDL_Event& event, InputField* focused, Polled& polled) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_TEXTINPUT:
        case SDL_KEYDOWN:
            polled.pressed = true;
            break;
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION:
            // Or-ed, so a release later in the same poll does not take back a drag motion already
            // seen.
            polled.input = polled.input || _drag.has_value();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    polled.redraw = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    switch (event.type) {
        case SDL_QUIT:
            // Does not end the loop in Poll: events waiting behind the quit are still handled.
            _engine.Quit();
            break;
        case SDL_WINDOWEVENT:
            // Unmapped (another workspace) counts as minimised: nobody can see it either way.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                _engine.Pause();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_SHOWN) {
                _engine.Resume();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Focus is reported apart from pausing: a window that only lost the focus may
                // still be visible, so it is not paused here.
                _engine.SetFocused(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                _engine.SetFocused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_RESIZED) {
                // Sent for the player's resizing (and the desktop's), not for the game's own.
                _window.Resized(event.window.data1, event.window.data2);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events too; their copies as mouse clicks are skipped.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                Press({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (_drag && event.motion.which != SDL_TOUCH_MOUSEID) {
                // Scrolls at the point of the press, not where the pointer is now, so a drag that
                // wanders away still scrolls what it started on.
                Scroll(*_drag, static_cast<float>(event.motion.yrel));
            }
            break;
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP:
            // Without this, motions after the release would go on scrolling.
            _drag.reset();
            break;
        case SDL_FINGERDOWN: {
            Vec2 point;
            if (_window.TouchToCanvas(event.tfinger.x, event.tfinger.y, point)) {
                Press(point);
            }
            break;
        }
        case SDL_FINGERMOTION:
            if (_drag) {
                // A finger's motion comes as a fraction, so it is scaled to canvas pixels: 0.1
                // scrolls by a tenth of the canvas height.
                Scroll(*_drag, event.tfinger.dy * kCanvasSize.y);
            }
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            // SDL_GetMouseState answers in window coordinates, so the position is converted to
            // canvas ones before scrolling. Two notches then scroll by 2 * 48 = 96 canvas pixels.
            SDL_GetMouseState(&x, &y);
            float logicalX = 0.0f;
            float logicalY = 0.0f;
            SDL_RenderWindowToLogical(_window.Renderer(), x, y, &logicalX, &logicalY);
            Scroll({logicalX, logicalY}, static_cast<float>(event.wheel.y) * kWheelStep);
            break;
        }
        case SDL_TEXTINPUT:
            if (focused != nullptr) {
                focused->Type(event.text.text);
            }
            break;
        case SDL_KEYDOWN:
            if (focused != nullptr) {
                Key(event.key, *focused);
            }
            break;
        default:
            break;
    }
}

// Mouse and touch both end up here, with the point already in canvas coordinates. One off the
// canvas is neither queued nor starts a drag.
void SdlInput::Press(Vec2 point) {
    if (!OnCanvas(point)) {
        return;  // on the bars around the canvas
    }
    _engine.Input().QueuePress(point);
    _drag = point;
}

// Handles editing keys only. Characters arrive separately as SDL_TEXTINPUT, so a plain "v" is
// ignored here and not typed twice.
void SdlInput::Key(const SDL_KeyboardEvent& key, InputField& focused) {
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    switch (key.keysym.sym) {
        case SDLK_LEFT:
            focused.Press(EditKey::Left);
            break;
        case SDLK_RIGHT:
            focused.Press(EditKey::Right);
            break;
        case SDLK_HOME:
            focused.Press(EditKey::Home);
            break;
        case SDLK_END:
            focused.Press(EditKey::End);
            break;
        case SDLK_BACKSPACE:
            focused.Press(EditKey::Backspace);
            break;
        case SDLK_DELETE:
            focused.Press(EditKey::Delete);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            focused.Press(EditKey::Enter);
            break;
        case SDLK_ESCAPE:
            focused.Press(EditKey::Escape);
            break;
        case SDLK_TAB:
            focused.Press(shift ? EditKey::BackTab : EditKey::Tab);
            break;
        case SDLK_v:
            if ((key.keysym.mod & KMOD_CTRL) != 0) {
                focused.Type(_clipboard.Text());
            }
            break;
        default:
            break;
    }
}

// Shared by wheel and drag. Goes to the scene at once, while a press waits in the engine's queue.
void SdlInput::Scroll(Vec2 point, float dy) {
    PointerInput::Scroll(_engine.GetScene(), point, dy);
}

}  // namespace deepvein::engine
