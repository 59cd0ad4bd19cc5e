#include "engine/backend/headless/HeadlessBackend.h"

#include <cassert>

#include "engine/app/Engine.h"
#include "engine/driver/DriverError.h"

namespace deepvein::engine {
namespace {

// A remainder below this is rounding left over from summing frames, not a frame to run.
constexpr double kNegligibleSeconds = 1e-9;

}  // namespace

HeadlessBackend::HeadlessBackend(Engine& engine, double frameSeconds)
    : engine_(engine), frameSeconds_(frameSeconds), recorder_(engine.GetTime()) {
    assert(frameSeconds_ > 0.0);
    engine_.Audio().SetDevice(&recorder_);
}

HeadlessBackend::~HeadlessBackend() {
    engine_.Audio().SetDevice(nullptr);
}

void HeadlessBackend::Advance(double seconds) {
    double left = seconds;
    while (left > kNegligibleSeconds && !engine_.QuitRequested()) {
        const double frame = left < frameSeconds_ ? left : frameSeconds_;
        engine_.Frame(frame);
        left -= frame;
    }
}

void HeadlessBackend::Screenshot(const std::string& /*path*/) {
    throw DriverError("screenshot: window backend only");
}

}  // namespace deepvein::engine
