/*
 * Drives the game one frame at a time and passes pause, focus and quit on to whoever listens.
 * Three flags guard the calls, so repeated requests do nothing, and after Quit no further frame
 * runs.
 */
#include "engine/app/Engine.h"

namespace deepvein::engine {

Engine::Engine(EngineSettings settings) : _settings(settings), _time(settings.time) {}

Engine::~Engine() {
    // Emptied here while every member, the scene itself included, is still alive for the
    // components being destroyed.
    _scene.Clear();
}

void Engine::Frame(double realSeconds) {
    if (_quitRequested) {
        return;
    }
    // BeginFrame is not reached while paused, so this time is not handed to the game clock.
    if (_paused) {
        // In the background the game stands still, but requests and writes started on pause
        // (the save above all) must still go out and complete.
        _servicesEvent.Raise();
        return;
    }
    const int steps = _time.BeginFrame(realSeconds);
    _input.DispatchQueued(_scene);
    _servicesEvent.Raise();
    for (int i = 0; i < steps; ++i) {
        _time.BeginFixedStep();
        // Repeated in each step, so a component created in one step is started before the next
        // FixedUpdate.
        _scene.RunStarts();
        _scene.FixedUpdate();
        _physics.Step(static_cast<float>(_time.FixedStep()));
    }
    _scene.RunStarts();
    _scene.Update();
    _scene.RunInvokesAndRoutines();
    _animations.Advance(_time.Delta());
    _audio.Advance(_time.UnscaledDelta());
    _scene.EndFrame();
}

void Engine::Pause() {
    if (_paused || _quitRequested) {
        return;
    }
    // Set before delivery, so components that ask IsPaused during the call get the new state.
    _paused = true;
    _scene.DeliverApplicationPause(true);
}

void Engine::Resume() {
    if (!_paused || _quitRequested) {
        return;
    }
    _paused = false;
    _scene.DeliverApplicationPause(false);
}

void Engine::SetFocused(bool focused) {
    if (_focused == focused || _quitRequested) {
        return;
    }
    _focused = focused;
    _focusEvent.Raise(focused);
}

void Engine::Quit() {
    if (_quitRequested) {
        return;
    }
    _scene.DeliverApplicationQuit();
    _quitRequested = true;
}

}  // namespace deepvein::engine
