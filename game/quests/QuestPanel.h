#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/interfaces/IReward.h"

namespace deepvein::engine {
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class CASRewardedAdBtn;
class Localization;
class IMinersRoster;
class PopupFactory;
class Quest;
class Sound;

// The quest panel: the current quest's text, progress and reward. While the quest runs a start
// button leads the player to where it is done; once complete, a plain claim and a claim
// multiplied by a rewarded video; a skip button at all times. It is the video's IReward.
class QuestPanel : public engine::Component, public IReward {
public:
    struct Parts {
        engine::Text* description = nullptr;
        engine::Image* questIcon = nullptr;
        engine::Text* done = nullptr;
        engine::Image* rewardIcon = nullptr;
        engine::Text* rewardCount = nullptr;
        engine::Text* rewardBonus = nullptr;
        engine::Node* startBtn = nullptr;
        engine::Node* claimBtn = nullptr;
        CASRewardedAdBtn* adsBtn = nullptr;
    };

    // Fills the panel's empty content node.
    static void Template(engine::Node& content);

    explicit QuestPanel(Parts parts) : _parts(std::move(parts)) {}

    // Takes the quest and follows it; once, by the panel controller.
    QuestPanel& Initialize();
    // The attention mark shown while the quest is complete (it sits on the quest button).
    void SetNotification(engine::Node& notification);

    // Bound to the start button: opens the panel the quest is done in, or closes this one and
    // shows a hint.
    void StartQuest();
    // Bound to the claim button: claims with `multiplier`, or refuses an incomplete quest.
    void ClaimReward(std::int32_t multiplier);
    // Bound to the skip button.
    void SwitchQuest();

    // The rewarded video's outcome: a completed video claims with the ads multiplier.
    void Reward(bool isSound) override;
    void Invalid() override;

    // "Claim x{multiplier}", the ad button's text.
    std::string AdsText() const;

    // A hint for the hint bar: the condition's icon and what is left to do.
    engine::EventView<std::string, std::string> QuestCompleteEvent() {
        return engine::EventView<std::string, std::string>(_questCompleteEvent);
    }
    engine::EventView<> OpenPickaxeEvent() { return engine::EventView<>(_openPickaxeEvent); }
    // With the target miner's index.
    engine::EventView<std::int32_t> OpenMinersEvent() {
        return engine::EventView<std::int32_t>(_openMinersEvent);
    }
    engine::EventView<> OpenEquipmentsEvent() { return engine::EventView<>(_openEquipmentsEvent); }
    engine::EventView<> ClosePanelEvent() { return engine::EventView<>(_closePanelEvent); }

private:
    void OnQuestUpdate(bool isIcon);
    void Hint(std::string text);

    engine::Event<std::string, std::string> _questCompleteEvent;
    engine::Event<> _openPickaxeEvent;
    engine::Event<std::int32_t> _openMinersEvent;
    engine::Event<> _openEquipmentsEvent;
    engine::Event<> _closePanelEvent;
    Parts _parts;
    engine::Node* _notification = nullptr;
    std::int32_t _adsMultiplier = 1;
    Quest* _quest = nullptr;
    Localization* _lang = nullptr;
    IMinersRoster* _miners = nullptr;
    Sound* _sound = nullptr;
    PopupFactory* _popup = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace deepvein
