#pragma once

#include <cstdint>
#include <functional>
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

// Runs an engine in a window (see README.md in this folder for what it supports): in real time,
// or under the driver, which steps virtual time and draws what it ran.
//
// In real time frames come at the display's rate (60 a second) while the player plays and for a
// few seconds after, then at half of it; a press wakes the loop at once. A frame that looks like
// the one on screen is not drawn or shown again, and one that differs is drawn only where it does
// (on SDL's software renderer, whose window keeps its pixels).
class SdlBackend : public DriverHost {
public:
    // Asked while the loop waits for its next frame, for work finishing outside the frames (web
    // answers): Idle (nothing under way), Pending (ask again soon) or Done (run a frame now, so
    // whatever waited on it goes on without waiting out the frame).
    enum class Errands { Idle, Pending, Done };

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
    // Draws what changed in the scene since the last frame shown, and shows it; nothing when
    // nothing changed.
    void RenderFrame();
    void SetErrands(std::function<Errands()> errands) { _errands = std::move(errands); }
    // The next frame is drawn in full, changed or not (benchmarks compare the two ways).
    void DrawWholeNextFrame();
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

    // Builds the frame's draw list and draws what changed since the frame on screen (all of it
    // when the window's pixels are not that frame's). False when nothing was drawn.
    bool Draw();
    // Waits until `deadline` (performance counter ticks), a press, or finished errands; a drag
    // brings the deadline to a display frame after `start`, the frame's beginning.
    void WaitForFrame(std::uint64_t start, std::uint64_t deadline);

    Engine& _engine;
    std::unique_ptr<Parts> _parts;
    Event<> _presentEvent;
    std::function<Errands()> _errands;
};

}  // namespace deepvein::engine
