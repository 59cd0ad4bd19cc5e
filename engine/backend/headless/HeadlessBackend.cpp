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
    : _engine(engine), _frameSeconds(frameSeconds), _recorder(engine.GetTime()) {
    assert(_frameSeconds > 0.0);
    _engine.Audio().SetDevice(&_recorder);
}

HeadlessBackend::~HeadlessBackend() {
    _engine.Audio().SetDevice(nullptr);
}

void HeadlessBackend::Advance(double seconds) {
    double left = seconds;
    while (left > kNegligibleSeconds && !_engine.QuitRequested()) {
        const double frame = left < _frameSeconds ? left : _frameSeconds;
        _engine.Frame(frame);
        left -= frame;
    }
}

void HeadlessBackend::Screenshot(const std::string& /*path*/) {
    throw DriverError("screenshot: window backend only");
}

}  // namespace deepvein::engine
