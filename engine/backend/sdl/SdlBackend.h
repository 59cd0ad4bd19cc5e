#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlSettings.h"
#include "engine/driver/DriverHost.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/platform/Clipboard.h"

namespace deepvein::engine {

class Driver;
class Engine;

// Runs an engine in a window (see README.md in this folder for what it supports): in real time
// at 60 frames a second, or under the driver, which steps virtual time and draws what it ran.
class SdlBackend : public DriverHost {
public:
    // Opens the window and the sound; throws SdlError when there is no display.
    SdlBackend(Engine& engine, SdlSettings settings);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Real time until the application quits (the window closed, or the game asked).
    void Run();
    // Takes driver commands from `inputFd` as they come while the window keeps drawing; game
    // time moves only by `advance`. Ends after `quit` or the end of the input, answering 0.
    int RunDriven(Driver& driver, int inputFd, std::ostream& out);

    // Runs frames of 1/60 s of virtual time, drawing them (at most 60 a second of real time,
    // and always the last one).
    void Advance(double seconds) override;
    std::string_view Name() const override { return "window"; }
    void Screenshot(const std::string& path) override;
    // What the last frame drawn held.
    const DrawList* FrameDrawList() const override;

    // While `awake`, the screen saver and display sleep are held off.
    void KeepScreenAwake(bool awake);
    // Draws the scene and shows it.
    void RenderFrame();
    // The desktop clipboard, for the platform.
    static std::unique_ptr<Clipboard> CreateClipboard();
    // "software", "opengl", ...: the renderer SDL picked.
    std::string RendererName() const;
    // Texts drawn into textures so far (cached ones are not counted again).
    std::uint64_t TextRenders() const;
    bool HasSound() const;
    // Raised after each frame is put on screen.
    EventView<> PresentEvent() { return EventView(_presentEvent); }

private:
    struct Parts;

    void Draw();

    Engine& _engine;
    std::unique_ptr<Parts> _parts;
    Event<> _presentEvent;
};

}  // namespace deepvein::engine
