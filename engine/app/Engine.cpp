#include "engine/app/Engine.h"

namespace deepvein::engine {

Engine::Engine(EngineSettings settings) : settings_(settings), time_(settings.time) {}

Engine::~Engine() {
    scene_.Clear();
}

void Engine::Frame(double realSeconds) {
    if (quitRequested_) {
        return;
    }
    if (paused_) {
        // In the background the game stands still, but requests and writes started on pause
        // (the save above all) must still go out and complete.
        ServicesEvent.Raise();
        return;
    }
    const int steps = time_.BeginFrame(realSeconds);
    input_.DispatchQueued(scene_);
    ServicesEvent.Raise();
    for (int i = 0; i < steps; ++i) {
        time_.BeginFixedStep();
        scene_.RunStarts();
        scene_.FixedUpdate();
        physics_.Step(static_cast<float>(time_.FixedStep()));
    }
    scene_.RunStarts();
    scene_.Update();
    scene_.RunInvokesAndRoutines();
    animations_.Advance(time_.Delta());
    audio_.Advance(time_.UnscaledDelta());
    scene_.EndFrame();
}

void Engine::Pause() {
    if (paused_ || quitRequested_) {
        return;
    }
    paused_ = true;
    scene_.DeliverApplicationPause(true);
}

void Engine::Resume() {
    if (!paused_ || quitRequested_) {
        return;
    }
    paused_ = false;
    scene_.DeliverApplicationPause(false);
}

void Engine::Quit() {
    if (quitRequested_) {
        return;
    }
    scene_.DeliverApplicationQuit();
    quitRequested_ = true;
}

}  // namespace deepvein::engine
