#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "game/core/BoostBars.h"
#include "game/core/BottomBarReveal.h"
#include "game/core/ScreenPlaces.h"
#include "game/kit/UiClips.h"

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
class GameCanvas : public engine::Component,
                   public IScreenPlaces,
                   public IBoostBars,
                   public IBottomBarReveal {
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

    // `bottomRoom`: canvas pixels at the bottom the screen leaves free (the banner's strip).
    static std::unique_ptr<engine::Node> Template(const UiClips& clips, float bottomRoom = 0.0f);

    GameCanvas(Parts parts, UiClips clips) : _parts(parts), _clips(std::move(clips)) {}

    // Called once, right after the screen is created.
    void Initialize();

    // Bound to the settings, bonuses and statistics buttons.
    void Settings();
    void Bonuses();
    void Statistic();
    void ClickSound();
    // Shows or hides the interface and the popup layer together (while tap bonuses fall).
    void SwitchBtns(bool isActive) override;
    // Whether the tutorial has shown the bottom bar yet; it stays hidden while SwitchBtns hides
    // the interface.
    void RevealBottomBar(bool isRevealed) override;
    void SismographEnable() override;
    void DisableBonusesNotification();
    // The room kept free under the screen changed after it was built (the banner switched on or
    // off): the bottom bar moves to stay just above it.
    void SetBottomRoom(float bottomRoom);

    PanelController& Panel() const { return *_parts.panel; }
    engine::Node& ScreenNode() const override { return GetNode(); }
    IPanelSwitch& Panels() const override;
    IBoostBars& BoostBars() override { return *this; }
    IBottomBarReveal& BottomBarReveal() override { return *this; }
    engine::Node& BoostBar() const override { return *_parts.boostBar; }
    engine::Node& BoostActiveBar() const override { return *_parts.boostActiveBar; }
    engine::Slider& TapCounterBar() const override { return *_parts.tapCounterBar; }
    engine::Node& TapCounterSpawn() const override { return *_parts.tapCounterSpawn; }
    engine::Slider& TimeBonusBar() const override { return *_parts.timeBonusBar; }
    engine::Node& BottomBar() const { return *_parts.bottomBar; }
    engine::Node& MinersBtn() const override { return *_parts.minersBtn; }
    engine::Node& ToolsBtn() const override { return *_parts.toolsBtn; }
    engine::Node& QuestBtn() const override { return *_parts.questBtn; }
    engine::Node& ShopBtn() const override { return *_parts.shopBtn; }
    engine::Node& BonusesBtn() const override { return *_parts.bonusesBtn; }
    engine::Node& GemBar() const override { return *_parts.gemBar; }
    engine::Node& StatisticBtn() const override { return *_parts.statisticBtn; }
    engine::Node& BonusesNotification() const override { return *_parts.bonueseNotification; }
    engine::Node& WalkieTalkieImg() const override { return *_parts.walkieTalkieImg; }
    const std::shared_ptr<const engine::AudioClip>& Click() const { return _clips.click; }
    const std::shared_ptr<const engine::AudioClip>& Close() const { return _clips.close; }

private:
    Parts _parts;
    UiClips _clips;
    PopupFactory* _popup = nullptr;
    deepvein::Sound* _sound = nullptr;
    bool _btnsActive = true;
    bool _bottomBarRevealed = true;
    float _bottomRoom = 0.0f;   // the room the screen was laid out for
    float _currentRoom = 0.0f;  // the room kept free now
    engine::Subscription _bannerRoom;
};

}  // namespace deepvein
