#pragma once

// Headless backend: no window, no sound card. Supports a virtual clock advanced explicitly in
// whole frames, an audio device that records what was played, and the driver (screenshots are
// refused: there is no picture).

#include "engine/backend/headless/AudioRecorder.h"
#include "engine/driver/DriverHost.h"

namespace deepvein::engine {

class Engine;

// Runs an engine on virtual time, for tests, the driver and servers without a display.
class HeadlessBackend : public DriverHost {
public:
    // Frames are `frameSeconds` of virtual time each (60 per second by default).
    explicit HeadlessBackend(Engine& engine, double frameSeconds = 1.0 / 60.0);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    AudioRecorder& Recorder() { return _recorder; }

    // Runs whole frames until `seconds` have passed; a remainder shorter than a frame runs as
    // one shorter frame, so the clock lands exactly. Stops early if the application quits.
    void Advance(double seconds) override;
    std::string_view Name() const override { return "headless"; }
    void Screenshot(const std::string& path) override;

private:
    Engine& _engine;
    double _frameSeconds;
    AudioRecorder _recorder;
};

}  // namespace deepvein::engine
