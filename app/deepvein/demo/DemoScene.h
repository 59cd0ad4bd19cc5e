#pragma once

namespace deepvein::engine {
class Scene;
}

namespace deepvein::demo {

// The engine's showcase (`deepvein --demo`): a button with a counter text, a click sound and a
// press pulse, and a bonus that falls onto a floor. It exercises the window, input, sound and
// physics without the game, so a new backend or platform can be tried on it first.
//
//   GameCanvas/Counter        "Taps: N"
//   GameCanvas/TapButton      the button (label "TAP")
//   GameCanvas/Bonus          the falling collider; GameCanvas/Status says when it landed
//   GameCanvas/Floor          tagged "Floor"
//   Sound                     the click voice
void BuildDemoScene(engine::Scene& scene);

}  // namespace deepvein::demo
