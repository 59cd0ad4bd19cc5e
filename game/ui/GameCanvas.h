#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "game/ui/UiClips.h"

namespace deepvein::engine {
class Node;
class Slider;
}  // namespace deepvein::engine

namespace deepvein {

class PanelController;
class PopupFactory;
class Sound;

// The main screen: the ore, the bars at the top, the boost bars, the status icons, the bottom bar
// with the panel buttons, and the four panels. It wires the screen-level pieces others need.
class GameCanvas : public engine::Component {
public:
    // The screen's parts, as its template builds them.
    struct Parts {
        engine::Node* ui = nullptr;
        PanelController* panel = nullptr;
        engine::Node* boostBar = nullptr;
        engine::Node* boostActiveBar = nullptr;
        engine::Node* tapCounterSpawn = nullptr;
        engine::Node* bonueseNotification = nullptr;
        engine::Node* profitBar = nullptr;
        engine::Slider* tapCounterBar = nullptr;
        engine::Slider* timeBonusBar = nullptr;
        engine::Node* walkieTalkieImg = nullptr;
        engine::Node* seismographImg = nullptr;
        engine::Node* bottomBar = nullptr;
        engine::Node* minersBtn = nullptr;
        engine::Node* toolsBtn = nullptr;
        engine::Node* questBtn = nullptr;
        engine::Node* shopBtn = nullptr;
        engine::Node* bonusesBtn = nullptr;
        engine::Node* gemBar = nullptr;
        engine::Node* statisticBtn = nullptr;
    };

    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    GameCanvas(Parts parts, UiClips clips) : parts_(parts), clips_(std::move(clips)) {}

    // Called once, right after the screen is created.
    void Initialize();

    // Bound to the settings, bonuses and statistics buttons.
    void Settings();
    void Bonuses();
    void Statistic();
    void ClickSound();
    // Shows or hides the interface and the popup layer together (while tap bonuses fall).
    void SwitchBtns(bool isActive);
    void SismographEnable();
    void DisableBonusesNotification();

    PanelController& Panel() const { return *parts_.panel; }
    engine::Node& BoostBar() const { return *parts_.boostBar; }
    engine::Node& BoostActiveBar() const { return *parts_.boostActiveBar; }
    engine::Slider& TapCounterBar() const { return *parts_.tapCounterBar; }
    engine::Node& TapCounterSpawn() const { return *parts_.tapCounterSpawn; }
    engine::Slider& TimeBonusBar() const { return *parts_.timeBonusBar; }
    engine::Node& BottomBar() const { return *parts_.bottomBar; }
    engine::Node& MinersBtn() const { return *parts_.minersBtn; }
    engine::Node& ToolsBtn() const { return *parts_.toolsBtn; }
    engine::Node& QuestBtn() const { return *parts_.questBtn; }
    engine::Node& ShopBtn() const { return *parts_.shopBtn; }
    engine::Node& BonusesBtn() const { return *parts_.bonusesBtn; }
    engine::Node& GemBar() const { return *parts_.gemBar; }
    engine::Node& StatisticBtn() const { return *parts_.statisticBtn; }
    const std::shared_ptr<const engine::AudioClip>& Click() const { return clips_.click; }
    const std::shared_ptr<const engine::AudioClip>& Close() const { return clips_.close; }

private:
    Parts parts_;
    UiClips clips_;
    PopupFactory* _popup = nullptr;
    deepvein::Sound* _sound = nullptr;
};

}  // namespace deepvein
