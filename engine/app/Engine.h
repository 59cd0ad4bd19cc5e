#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/app/EngineSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace deepvein::engine {

// The application: owns the clocks, the scene and the engine's systems, and runs the frame loop.
// A backend owns one Engine and calls Frame with the real (or virtual) time that passed.
//
// One frame, in order:
//   1. pointer presses queued by the backend are dispatched (hit test, buttons, tap areas);
//   2. ServicesEvent: services finish their asynchronous work on the main thread;
//   3. the fixed steps that are due: Start of new components, FixedUpdate, physics and triggers;
//   4. Start of new components, then Update;
//   5. delayed calls that are due, then routines;
//   6. animation players (game time), then audio voices (real time);
//   7. end of frame: destroyed nodes go, a requested reload happens.
// While the application is paused only step 2 runs, so work started on pause (a save) completes.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Scene& GetScene() { return _scene; }
    Physics2D& Physics() { return _physics; }
    AnimationSystem& Animations() { return _animations; }
    AudioSystem& Audio() { return _audio; }
    PointerInput& Input() { return _input; }

    void Frame(double realSeconds);

    // Raised at the start of every frame, after input, for work that completes on the main thread.
    EventView<> ServicesEvent() { return EventView(_servicesEvent); }

    // The application going to the background and coming back; delivered to every component.
    void Pause();
    void Resume();
    bool IsPaused() const { return _paused; }
    // The window losing or regaining the keyboard focus (another program in front, as when a
    // link opens in the browser). A desktop game keeps running meanwhile; FocusEvent tells who
    // waits for the player's return. Repeats of the same state are not raised.
    void SetFocused(bool focused);
    bool IsFocused() const { return _focused; }
    EventView<bool> FocusEvent() { return EventView(_focusEvent); }
    // Delivers OnApplicationQuit once and asks the backend to stop.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }

private:
    EngineSettings _settings;
    Time _time;
    Physics2D _physics{_settings.gravity};
    AnimationSystem _animations;
    AudioSystem _audio;
    PointerInput _input;
    Event<> _servicesEvent;
    Event<bool> _focusEvent;
    bool _paused = false;
    bool _focused = true;
    bool _quitRequested = false;
    Scene _scene{*this};  // last: components reach every system above while they are destroyed
};

}  // namespace deepvein::engine
