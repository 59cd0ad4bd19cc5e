/*
 * Steps the engine through virtual time and then builds a draw list from the scene. The
 * constructor attaches the recorder as the engine's audio device and the destructor detaches it,
 * so the engine must outlive this object.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <cassert>

#include "engine/app/Engine.h"
#include "engine/driver/DriverError.h"
#include "engine/render/FixedAdvanceTextMeasure.h"

namespace deepvein::engine {
namespace {

// A remainder below this is rounding left over from summing frames, not a frame to run.
constexpr double kNegligibleSeconds = 1e-9;

std::unique_ptr<TextMeasure> StandInUnless(const TextMeasure* measure) {
    return measure != nullptr ? nullptr : std::make_unique<FixedAdvanceTextMeasure>();
}

}  // namespace

HeadlessBackend::HeadlessBackend(Engine& engine, TextMeasure* measure, double frameSeconds)
    : _engine(engine),
      _frameSeconds(frameSeconds),
      _recorder(engine.GetTime()),
      _standIn(StandInUnless(measure)),
      _builder(measure != nullptr ? *measure : *_standIn) {
    assert(_frameSeconds > 0.0);
    _engine.Audio().SetDevice(&_recorder);
}

HeadlessBackend::~HeadlessBackend() {
    _engine.Audio().SetDevice(nullptr);
}

void HeadlessBackend::Advance(double seconds) {
    double left = seconds;
    while (left > kNegligibleSeconds && !_engine.QuitRequested()) {
        // With frames of 0.1 s, 0.25 s runs as 0.1, 0.1 and 0.05.
        const double frame = left < _frameSeconds ? left : _frameSeconds;
        _engine.Frame(frame);
        left -= frame;
    }
    DrawFrame();
}

const DrawList& HeadlessBackend::DrawFrame() {
    _builder.Build(_engine.GetScene(), 1.0f, _list);
    return _list;
}

void HeadlessBackend::Screenshot(const std::string& /*path*/) {
    throw DriverError("screenshot: window backend only");
}

}  // namespace deepvein::engine
