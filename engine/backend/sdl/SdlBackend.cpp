#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <ostream>

#include "engine/app/Engine.h"
#include "engine/backend/sdl/DrawListRenderer.h"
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
// A longer stall (a dragged window, a debugger) counts as this much game time, no more.
constexpr double kLongestFrame = 0.25;
constexpr double kNegligibleSeconds = 1e-9;

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps what is left of a 60 Hz frame that began at `start` (vsync may already have done it).
void KeepPace(Uint64 start) {
    const double left = kFrameSeconds - Seconds(start, SDL_GetPerformanceCounter());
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
          audio(settings.audio ? std::make_unique<SdlAudioDevice>() : nullptr) {}

    SdlWindow window;
    TtfTextMeasure measure;
    DrawListBuilder builder;
    DrawList list;
    DrawListRenderer renderer;
    SdlClipboard clipboard;
    SdlInput input;
    std::unique_ptr<SdlAudioDevice> audio;
    Uint64 lastShown = 0;
};

SdlBackend::SdlBackend(Engine& engine, SdlSettings settings)
    : _engine(engine), _parts(std::make_unique<Parts>(engine, settings)) {
    if (_parts->audio) {
        _engine.Audio().SetDevice(_parts->audio.get());
    }
}

SdlBackend::~SdlBackend() {
    _engine.Audio().SetDevice(nullptr);
}

void SdlBackend::Draw() {
    _parts->window.BeginFrame();
    _parts->builder.Build(_engine.GetScene(), _parts->window.PixelScale(), _parts->list);
    _parts->renderer.Draw(_parts->list);
}

void SdlBackend::KeepScreenAwake(bool awake) {
    if (awake == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) {
        return;
    }
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlBackend::RenderFrame() {
    Draw();
    _parts->window.Present();
    _parts->lastShown = SDL_GetPerformanceCounter();
    _presentEvent.Raise();
}

void SdlBackend::Run() {
    Uint64 last = SDL_GetPerformanceCounter();
    while (!_engine.QuitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        _parts->input.Poll(_parts->builder.TextInput());
        _engine.Frame(std::min(Seconds(last, start), kLongestFrame));
        last = start;
        if (_engine.IsPaused()) {
            SDL_Delay(50);  // minimised: nothing to show
            continue;
        }
        RenderFrame();
        KeepPace(start);
    }
}

int SdlBackend::RunDriven(Driver& driver, int inputFd, std::ostream& out) {
    LineReader reader(inputFd);
    while (!driver.Finished() && !_engine.QuitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        _parts->input.Poll(_parts->builder.TextInput());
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
        _parts->input.Poll(_parts->builder.TextInput());
        _engine.Frame(frame);
        left -= frame;
        const bool last = left <= kNegligibleSeconds;
        if (last || Seconds(_parts->lastShown, SDL_GetPerformanceCounter()) >= kFrameSeconds) {
            RenderFrame();
        }
    }
}

void SdlBackend::Screenshot(const std::string& path) {
    // Drawn afresh, so the picture is of the state the last command left.
    Draw();
    try {
        _parts->window.SavePng(path);
    } catch (const SdlError& error) {
        _parts->window.Present();
        throw DriverError(error.what());
    }
    _parts->window.Present();
}

const DrawList* SdlBackend::FrameDrawList() const {
    return &_parts->list;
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
