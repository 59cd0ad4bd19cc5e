#pragma once

// Headless backend: no window, no sound card. Supports a virtual clock advanced explicitly in
// whole frames, an audio device that records what was played, the last frame's draw list (texts
// measured with the measure it is handed: the window's font measure sizes them as the window
// draws them) and the driver (screenshots are refused: there is no picture).

#include <memory>

#include "engine/backend/headless/AudioRecorder.h"
#include "engine/driver/DriverHost.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"

namespace deepvein::engine {

class Engine;
class TextMeasure;

// Runs an engine on virtual time, for tests, the driver and servers without a display.
class HeadlessBackend : public DriverHost {
public:
    // Frames are `frameSeconds` of virtual time each (60 per second by default). Texts are
    // measured with `measure`, which must outlive the backend; without one, with a stand-in
    // whose sizes are near the game font's but not equal to them.
    explicit HeadlessBackend(Engine& engine, TextMeasure* measure = nullptr,
                             double frameSeconds = 1.0 / 60.0);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    AudioRecorder& Recorder() { return _recorder; }

    // Runs whole frames until `seconds` have passed; a remainder shorter than a frame runs as
    // one shorter frame, so the clock lands exactly. Stops early if the application quits. The
    // last frame is turned into a draw list.
    void Advance(double seconds) override;
    std::string_view Name() const override { return "headless"; }
    void Screenshot(const std::string& path) override;
    const DrawList* FrameDrawList() const override { return &_list; }

    // The draw list of the scene as it is now, at the canvas's own scale (what a window of the
    // canvas's size draws); it is also kept as the last frame's.
    const DrawList& DrawFrame();
    const DrawList& LastFrame() const { return _list; }

private:
    Engine& _engine;
    double _frameSeconds;
    AudioRecorder _recorder;
    std::unique_ptr<TextMeasure> _standIn;
    DrawListBuilder _builder;
    DrawList _list;
};

}  // namespace deepvein::engine
