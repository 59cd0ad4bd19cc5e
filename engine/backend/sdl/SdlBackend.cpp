#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>

#include "engine/app/Engine.h"
#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/FrameDamage.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlClipboard.h"
#include "engine/backend/sdl/SdlError.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/sdl/TtfTextMeasure.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverError.h"
#include "engine/driver/LineReader.h"
#include "engine/render/DrawListBuilder.h"

namespace deepvein::engine {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Once the player has left the game alone this long, frames come at half the display's rate:
// still 30 a second for whatever moves on its own.
constexpr double kPlaySeconds = 3.0;
constexpr double kRestFrameSeconds = 1.0 / 30.0;
// Minimised: only the services run (a save on the way out), a few times a second.
constexpr Uint32 kPausedWaitMs = 100;
// A longer stall (a dragged window, a debugger) counts as this much game time, no more.
constexpr double kLongestFrame = 0.25;
constexpr double kNegligibleSeconds = 1e-9;
// Errands under way are looked at again after 1, 2, 4 and then every 8 milliseconds.
constexpr int kLongestErrandWaitShift = 3;

// Takes performance counter readings, `from` no later than `to`: the subtraction is unsigned and
// would wrap to a huge value.
double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

Uint64 Later(Uint64 from, double seconds) {
    return from + static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
}

// Sleeps what is left of a 60 Hz frame that began at `start` (vsync may already have done it).
void KeepPace(Uint64 start) {
    const double left = kFrameSeconds - Seconds(start, SDL_GetPerformanceCounter());
    // SDL_Delay takes whole milliseconds, so the rest is cut off: after 5 ms of work 11.67 ms are
    // left and 11 are asked for.
    if (left > 0.001) {
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

}  // namespace

// Declared in the order they must come up; they go down in reverse.
struct SdlBackend::Parts {
    Parts(Engine& engine, const SdlSettings& settings)
        : window(settings),
          builder(measure),
          renderer(window.Renderer(), settings.assetsRoot, measure.Fonts()),
          input(engine, window, clipboard),
          audio(settings.audio ? std::make_unique<SdlAudioDevice>() : nullptr),
          keepsPixels(window.RendererName() == "software") {}

    DrawList& Shown() { return lists[shown]; }

    SdlWindow window;
    TtfTextMeasure measure;
    DrawListBuilder builder;
    // The frame on screen and the one before it: the next frame is built over the older one.
    std::array<DrawList, 2> lists;
    std::size_t shown = 0;
    DrawListRenderer renderer;
    SdlClipboard clipboard;
    SdlInput input;
    std::unique_ptr<SdlAudioDevice> audio;
    // Whether the window keeps its pixels from one frame to the next, so that only what changed
    // need be drawn (other renderers' back buffers are undefined after a present).
    bool keepsPixels = false;
    bool drawWhole = true;  // the window's pixels are not the last frame's (new, shown, sized)
    Uint64 lastShown = 0;
    Uint64 lastInput = 0;
};

SdlBackend::SdlBackend(Engine& engine, SdlSettings settings)
    : _engine(engine), _parts(std::make_unique<Parts>(engine, settings)) {
    if (_parts->audio) {
        _engine.Audio().SetDevice(_parts->audio.get());
    }
}

SdlBackend::~SdlBackend() {
    // Runs before `_parts` is destroyed, so the engine does not keep a pointer to a device that is
    // gone.
    _engine.Audio().SetDevice(nullptr);
}

bool SdlBackend::Draw() {
    Parts& parts = *_parts;
    const DrawList& before = parts.Shown();
    DrawList& frame = parts.lists[1 - parts.shown];
    parts.builder.Build(_engine.GetScene(), parts.window.PixelScale(), frame);
    parts.shown = 1 - parts.shown;
    const bool whole = parts.drawWhole;
    const FrameDamage::TurnShows turnShows = [&parts](const DrawCommand& command) {
        return parts.renderer.TurnShows(command);
    };
    std::optional<Rect> damage;
    if (!whole) {
        damage = FrameDamage::Between(before, frame, turnShows);
        if (!damage) {
            return false;  // the same picture as on screen
        }
    }
    if (whole || !parts.keepsPixels) {
        parts.window.BeginFrame();
        parts.renderer.Draw(frame);
        parts.drawWhole = false;
        return true;
    }
    const Rect region = FrameDamage::Widen(frame, *damage, turnShows);
    parts.renderer.Draw(frame, region);
    return true;
}

void SdlBackend::KeepScreenAwake(bool awake) {
    // A disabled screen saver means the screen is already held awake; SDL is called only when the
    // state has to change.
    if (awake == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) {
        return;
    }
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlBackend::DrawWholeNextFrame() {
    _parts->drawWhole = true;
}

void SdlBackend::RenderFrame() {
    if (!Draw()) {
        return;
    }
    _parts->window.Present();
    _parts->lastShown = SDL_GetPerformanceCounter();
    _presentEvent.Raise();
}

void SdlBackend::WaitForFrame(Uint64 start, Uint64 deadline) {
    int errandWaits = 0;
    while (!_engine.QuitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) {
            return;
        }
        auto waitMs = static_cast<int>(Seconds(now, deadline) * 1000.0);
        if (_errands) {
            const Errands errands = _errands();
            if (errands == Errands::Done) {
                return;
            }
            if (errands == Errands::Pending) {
                waitMs = std::min(waitMs, 1 << std::min(errandWaits++, kLongestErrandWaitShift));
            }
        }
        if (waitMs <= 0) {
            return;  // less than a millisecond early
        }
        if (SDL_WaitEventTimeout(nullptr, waitMs) == 0) {
            continue;
        }
        const SdlInput::Polled polled = _parts->input.Poll(_parts->builder.TextInput());
        _parts->drawWhole = _parts->drawWhole || polled.redraw;
        if (polled.pressed || polled.input) {
            _parts->lastInput = SDL_GetPerformanceCounter();
        }
        if (polled.pressed || polled.redraw || _engine.IsPaused()) {
            return;  // answered in a frame now, not at the next one
        }
        if (polled.input) {
            deadline = std::min(deadline, Later(start, kFrameSeconds));
        }
    }
}

void SdlBackend::Run() {
    Uint64 last = SDL_GetPerformanceCounter();
    _parts->lastInput = last;  // the start-up counts as play: its frames come at the full rate
    while (!_engine.QuitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const SdlInput::Polled polled = _parts->input.Poll(_parts->builder.TextInput());
        _parts->drawWhole = _parts->drawWhole || polled.redraw;
        if (polled.pressed || polled.input) {
            _parts->lastInput = start;
        }
        _engine.Frame(std::min(Seconds(last, start), kLongestFrame));
        last = start;
        if (_engine.IsPaused()) {
            // Minimised or hidden: nothing is drawn; a restore wakes the loop.
            _parts->drawWhole = true;
            SDL_WaitEventTimeout(nullptr, static_cast<int>(kPausedWaitMs));
            continue;
        }
        RenderFrame();
        const bool playing = Seconds(_parts->lastInput, start) < kPlaySeconds;
        WaitForFrame(start, Later(start, playing ? kFrameSeconds : kRestFrameSeconds));
    }
}

int SdlBackend::RunDriven(Driver& driver, int inputFd, std::ostream& out) {
    LineReader reader(inputFd);
    while (!driver.Finished() && !_engine.QuitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        _parts->drawWhole =
            _parts->input.Poll(_parts->builder.TextInput()).redraw || _parts->drawWhole;
        while (!driver.Finished()) {
            const std::optional<std::string> line = reader.Next();
            if (!line) {
                break;
            }
            if (line->find_first_not_of(" \t\r") != std::string::npos) {
                out << driver.Handle(*line) << '\n' << std::flush;
            }
        }
        if (reader.Ended() && !driver.Finished()) {
            _engine.Quit();  // the end of the input quits, as in the headless driver
            break;
        }
        RenderFrame();
        KeepPace(start);
    }
    return 0;
}

void SdlBackend::Advance(double seconds) {
    double left = seconds;
    while (left > kNegligibleSeconds && !_engine.QuitRequested()) {
        const double frame = std::min(left, kFrameSeconds);
        _parts->drawWhole =
            _parts->input.Poll(_parts->builder.TextInput()).redraw || _parts->drawWhole;
        _engine.Frame(frame);
        left -= frame;
        const bool last = left <= kNegligibleSeconds;
        if (last || Seconds(_parts->lastShown, SDL_GetPerformanceCounter()) >= kFrameSeconds) {
            RenderFrame();
        }
    }
}

void SdlBackend::Screenshot(const std::string& path) {
    // What the last command left, as the window shows it.
    Draw();
    try {
        _parts->window.SavePng(path);
    } catch (const SdlError& error) {
        // The frame is already drawn, so it is shown even when saving fails; the error then goes
        // on as the driver's own type.
        _parts->window.Present();
        throw DriverError(error.what());
    }
    _parts->window.Present();
}

const DrawList* SdlBackend::FrameDrawList() const {
    return &_parts->Shown();
}

std::unique_ptr<Clipboard> SdlBackend::CreateClipboard() {
    return std::make_unique<SdlClipboard>();
}

std::string SdlBackend::RendererName() const {
    return _parts->window.RendererName();
}

std::uint64_t SdlBackend::TextRenders() const {
    return _parts->renderer.Texts().Renders();
}

bool SdlBackend::HasSound() const {
    return _parts->audio && _parts->audio->IsOpen();
}

}  // namespace deepvein::engine
