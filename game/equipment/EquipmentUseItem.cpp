/*
 * Builds and runs one offer of equipment time. Template creates the text and exactly one payment
 * button, and Initialize hands this object to that button as its IReward. The button later answers
 * through Reward, which adds the time, or Invalid, which plays the refusal sound. Both use
 * pointers that Initialize sets, so it has to run before the offer can be pressed.
 */
#include "game/equipment/EquipmentUseItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/sound/Sound.h"
#include "game/core/AdFormats.h"
#include "game/core/Game.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/kit/CASRewardedAdBtn.h"
#include "game/kit/Layout.h"
#include "game/kit/RewardedGemBtn.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

constexpr float kButtonWidth = 170.0f;
constexpr float kPad = 12.0f;

}  // namespace

EquipmentUseItem& EquipmentUseItem::Template(ui::Box place, std::string name, Payment payment) {
    engine::Node& row = ui::Place(place, std::move(name));
    ui::Panel(row, Theme::kPanelInset, Theme::kButtonRadius).SetRaycastTarget(false);
    const auto [textBox, buttonBox] = ui::Row(ui::Box(row), {.padding = kPad, .gap = kPad},
                                              {ui::Flex(), ui::Fixed(kButtonWidth)});
    engine::Text& description = ui::Label(ui::Place(textBox, "Description"), "", Theme::kNumberSize,
                                          Theme::kGoldLight, engine::TextAlignment::Left);
    description.SetBold(true);
    description.SetWrap(false);
    description.SetRaycastTarget(false);
    ui::Emboss(description);
    CASRewardedAdBtn* adBtn = nullptr;
    RewardedGemBtn* gemBtn = nullptr;
    // One pointer stays null, and Initialize uses that to tell which button to set up.
    if (payment == Payment::Ad) {
        adBtn = &CASRewardedAdBtn::Template(buttonBox);
    } else {
        gemBtn = &RewardedGemBtn::Template(buttonBox);
    }
    return row.AddComponent<EquipmentUseItem>(description, adBtn, gemBtn);
}

void EquipmentUseItem::Initialize(Equipment& equipment, std::int32_t reward,
                                  std::string description) {
    Game& game = *Game::Instance();
    _equipment = &equipment;
    _sound = &game.Sound();
    _unsuccessfulBuy = game.Get<EquipmentFactory>().GetClips().unsuccessfulBuy;
    _reward = reward;
    _rewardDescription = std::move(description);
    // The plus sign is only for display; Reward passes the description on without it.
    _description->SetValue("+" + _rewardDescription);
    AdFormats* ads = AdFormats::Instance();
    // Without ad formats this stays null. The ad button accepts that: it keeps its loading look
    // and answers a press with Invalid.
    _ad = ads != nullptr ? ads->Rewarded() : nullptr;
    if (_adBtn != nullptr) {
        _adBtn->Initialize(*this, _ad, "");
    }
    if (_gemBtn != nullptr) {
        _gemBtn->Initialize(*this, equipment.Data().GemCost);
    }
}

void EquipmentUseItem::Reward(bool isSound) {
    // Adds exactly the seconds given to Initialize, which may be more than the description names.
    _equipment->AddWrapper(_reward, _rewardDescription, isSound);
}

void EquipmentUseItem::Invalid() {
    _sound->PlaySoundFx(_unsuccessfulBuy, false, EnumPitch::Pitch1);
}

}  // namespace deepvein
