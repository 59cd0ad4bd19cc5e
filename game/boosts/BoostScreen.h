#pragma once

namespace deepvein::engine {
class Node;
}

namespace deepvein {

class Boost;
class IBoostBars;

// The places of the main screen the boosts show on: the tap-counter and timer-bonus bars, the
// offer and running-boost bars, where falling gold starts, and the buttons a shower hides. Until
// the main screen is built there is none, and every call is a quiet no-op.
class BoostScreen {
public:
    void Attach(IBoostBars& canvas) { _canvas = &canvas; }
    bool IsUp() const { return _canvas != nullptr; }

    // The bars, as a share of full.
    void SetTapCounter(float share);
    void SetTimerBonus(float share);
    void ShowSeismograph();
    // A shower hides the interface (false) and shows it again once the last drop is gone.
    void SwitchButtons(bool isActive);
    // The running-boost indicator of `boost`, under the active-boost bar.
    void ShowRunning(Boost& boost);

    // Null while the main screen is not up.
    engine::Node* OfferBar() const;
    engine::Node* DropArea() const;

private:
    IBoostBars* _canvas = nullptr;
};

}  // namespace deepvein
