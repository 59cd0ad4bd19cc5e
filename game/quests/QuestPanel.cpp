/*
 * Shows the current quest and turns the player's taps into claims, hints or requests to open
 * another panel. Template builds the widgets and binds the buttons; Initialize then fetches the
 * game's services, subscribes to language and quest changes and draws the first state. After that
 * each change leads to OnQuestUpdate, which rewrites the texts and buttons from Quest, so the
 * panel holds no progress of its own. Both the plain claim and the video claim end in ClaimReward,
 * and leaving for the mine or another panel happens through events.
 */
#include "game/quests/QuestPanel.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/format/FormateNums.h"
#include "framework/localization/Localization.h"
#include "framework/sound/Sound.h"
#include "game/core/AdFormats.h"
#include "game/core/Game.h"
#include "game/core/MinersRoster.h"
#include "game/core/TapMultipliers.h"
#include "game/kit/CASRewardedAdBtn.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFactory.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestText.h"

namespace deepvein {
namespace {

constexpr float kQuestIconSide = 96.0f;
constexpr float kRewardHeight = 92.0f;
constexpr float kRewardIconSide = 60.0f;
constexpr float kSkipWidth = 140.0f;
constexpr float kAdsWeight = 1.4f;  // the video claim names its multiplier beside its icon

// Makes a label that starts empty, for texts that OnQuestUpdate writes later; SetFit is on because
// their length changes with language and numbers.
engine::Text& Line(ui::Box box, std::string name, float size, engine::Color color,
                   engine::TextAlignment alignment) {
    engine::Text& text = ui::Label(ui::Place(box, std::move(name)), "", size, color, alignment);
    text.SetFit(true);
    return text;
}

}  // namespace

// The widgets come first because the component takes their pointers in its constructor, and the
// buttons are bound last because their handlers need the component.
void QuestPanel::Template(engine::Node& content) {
    Parts parts;
    // The card takes what the screen leaves (less while a banner shows under it).
    const auto [card, reward, buttons] =
        ui::Column(ui::Box(content), {.gap = Theme::kGap},
                   {ui::Flex(), ui::Fixed(kRewardHeight), ui::Fixed(Theme::kButtonHeight)});

    engine::Node& cardNode = ui::Place(card, "Card");
    ui::Panel(cardNode, Theme::kPanelInset, Theme::kButtonRadius).SetRaycastTarget(false);
    const auto [iconBox, texts] =
        ui::Row(ui::Box(cardNode).Inset(Theme::kGap), {.gap = Theme::kGap},
                {ui::Fixed(kQuestIconSide), ui::Flex()});
    parts.questIcon =
        &ui::Icon(iconBox.Anchor({kQuestIconSide, kQuestIconSide}, ui::Align::kCenter), "QuestIcon",
                  "icons/quest.svg");
    // Two body lines are reserved because the progress text holds a line break: the caption above,
    // the numbers below.
    const auto [descriptionBox, doneBox] =
        ui::Column(texts, {.gap = Theme::kStackGap}, {ui::Flex(), ui::Fixed(2 * Theme::kBodyLine)});
    parts.description = &Line(descriptionBox, "Description", Theme::kHeaderSize, Theme::kText,
                              engine::TextAlignment::Left);
    parts.done =
        &Line(doneBox, "Done", Theme::kBodySize, Theme::kTextMuted, engine::TextAlignment::Left);

    engine::Node& rewardNode = ui::Place(reward, "Reward");
    ui::Panel(rewardNode, Theme::kPanelInset, Theme::kButtonRadius).SetRaycastTarget(false);
    const auto [caption, rewardIcon, count, bonus] =
        ui::Row(ui::Box(rewardNode).Inset({Theme::kGap, 0.0f}), {.gap = Theme::kStackGap},
                {ui::Flex(), ui::Fixed(kRewardIconSide), ui::Flex(), ui::Fixed(72.0f)});
    ui::LocalizedLabel(ui::Place(caption, "Caption"), "Reward", Theme::kBodySize, Theme::kTextMuted,
                       engine::TextAlignment::Left)
        .SetFit(true);
    // The gold icon is only a start value; the first OnQuestUpdate with isIcon set replaces it
    // once there is a quest.
    parts.rewardIcon =
        &ui::Icon(rewardIcon.Anchor({kRewardIconSide, kRewardIconSide}, ui::Align::kCenter),
                  "RewardIcon", "icons/gold.svg");
    parts.rewardCount = &Line(count, "RewardCount", Theme::kNumberSize, Theme::kGoldLight,
                              engine::TextAlignment::Left);
    parts.rewardCount->SetBold(true);
    parts.rewardBonus =
        &Line(bonus, "RewardBonus", Theme::kBodySize, Theme::kGem, engine::TextAlignment::Left);

    const auto [action, skip] =
        ui::Row(buttons, {.gap = Theme::kGap}, {ui::Flex(), ui::Fixed(kSkipWidth)});
    // The start button fills the whole action box, and the two claim buttons below share that same
    // box. They overlap, so OnQuestUpdate must keep the start button and the claim pair from being
    // active together.
    engine::Button& start =
        ui::TextButton(action, "StartBtn", "StartQuest", Theme::kGold, Theme::kTextOnGold);
    parts.startBtn = &start.GetNode();
    const auto [claimBox, adsBox] =
        ui::Row(action, {.gap = Theme::kGap}, {ui::Flex(), ui::Flex(kAdsWeight)});
    parts.adsBtn = &CASRewardedAdBtn::Template(adsBox, "AdsBtn");
    engine::Button& claim =
        ui::TextButton(claimBox, "ClaimBtn", "Claim", Theme::kGold, Theme::kTextOnGold);
    parts.claimBtn = &claim.GetNode();
    engine::Button& skipBtn =
        ui::TextButton(skip, "SkipBtn", "Skip", Theme::kBlueButton, Theme::kText);

    auto& panel = content.AddComponent<QuestPanel>(std::move(parts));
    start.Bind([&panel] { panel.StartQuest(); });
    // The multiplier is read at the click, not captured here, because _quest stays null until
    // Initialize has run.
    claim.Bind([&panel] {
        panel.ClaimReward(panel._quest != nullptr ? panel._quest->Catalogue().ClaimMultiplier : 1);
    });
    skipBtn.Bind([&panel] { panel.SwitchQuest(); });
}

// The order matters: _lang and _adsMultiplier must be set before AdsText builds the button's text,
// and _quest and _miners before the first redraw.
QuestPanel& QuestPanel::Initialize() {
    Game& game = *Game::Instance();
    _quest = &game.Get<Quest>();
    _lang = &game.Lang();
    _miners = &game.Get<IMinersRoster>();
    _sound = &game.Sound();
    _popup = PopupFactory::Instance();
    _adsMultiplier = _quest->Catalogue().AdsMultiplier;
    AdFormats* ads = AdFormats::Instance();
    // The panel hands itself over as the IReward, so the video's outcome comes back through Reward
    // or Invalid. Without ad formats the button receives a null rewarded ad.
    _parts.adsBtn->Initialize(*this, ads != nullptr ? ads->Rewarded() : nullptr, AdsText());
    // Dropping the old subscriptions first keeps a repeated call from redrawing twice per event.
    _subscriptions.clear();
    // A language change alters texts only, so the icons are left alone.
    _subscriptions.push_back(
        _lang->LocalizationEvent().Subscribe([this] { OnQuestUpdate(false); }));
    _subscriptions.push_back(
        _quest->QuestUpdateEvent().Subscribe([this](bool isIcon) { OnQuestUpdate(isIcon); }));
    // The events report changes only, so the state at opening is drawn by hand, icons included.
    OnQuestUpdate(true);
    return *this;
}

// Works on either side of Initialize: without a quest the mark starts hidden, and the next redraw
// sets it.
void QuestPanel::SetNotification(engine::Node& notification) {
    _notification = &notification;
    _notification->SetActive(_quest != nullptr && _quest->HasKey());
}

// With a multiplier of 3 and the English word this gives "Claim x3"; only the word is translated.
// Needs _lang, so it cannot be called before Initialize.
std::string QuestPanel::AdsText() const {
    return quest_text::Format("{0} x{1}",
                              {_lang->GetLocalized("Claim"), std::to_string(_adsMultiplier)});
}

void QuestPanel::OnQuestUpdate(bool isIcon) {
    if (_quest->Condition() == EnumQuestCondition::None) {
        return;  // nothing to show before the first quest is generated
    }
    const QuestConditionData& data = _quest->ConditionData();
    const std::string need = FormateBigNums::GetFormate(_quest->NeedDone());
    const std::string format = _lang->GetLocalized(data.Description);
    const std::size_t miners = _miners->MinerCount();
    // A negative id turns into a huge unsigned number, so the one comparison with miners rejects
    // both -1 and an index past the roster. The quest then falls back to the plain text and the
    // catalogue's icon.
    const auto conditionMiner = static_cast<std::size_t>(_quest->ConditionMinerId());
    const bool isMinerQuest =
        _quest->Condition() == EnumQuestCondition::BuyMiner && conditionMiner < miners;
    if (isMinerQuest) {
        _parts.description->SetValue(quest_text::Format(
            format, {_lang->GetLocalized(_miners->MinerName(conditionMiner)), need}));
    } else {
        _parts.description->SetValue(quest_text::Format(format, {need}));
    }

    // A finished quest shows its target on both sides, hiding any overshoot: a target of 100 with
    // 130 done reads 100/100, while 40 done reads 40/100.
    const bool isComplete = _quest->HasKey();
    const std::string shown = isComplete ? need : FormateBigNums::GetFormate(_quest->Done());
    _parts.done->SetValue(_lang->GetLocalized("Done") + "\n" + shown + "/" + need);

    // GetCurrentReward fills bonus as a second result, so it has to run before the bonus label is
    // written.
    std::string bonus;
    _parts.rewardCount->SetValue(FormateBigNums::GetFormate(_quest->GetCurrentReward(bonus)));
    _parts.rewardBonus->SetValue(bonus);
    // Rewritten on each redraw because the redraw may come from a change of language.
    _parts.adsBtn->UpdateText(AdsText());

    _parts.startBtn->SetActive(!isComplete);
    _parts.claimBtn->SetActive(isComplete);
    _parts.adsBtn->GetNode().SetActive(isComplete);
    // Null until SetNotification is called; the panel can redraw without a mark.
    if (_notification != nullptr) {
        _notification->SetActive(isComplete);
    }

    if (isIcon) {
        _parts.questIcon->SetSprite(isMinerQuest ? _miners->MinerIcon(conditionMiner) : data.Icon);
        // The same unsigned comparison guards the reward's miner; other rewards, or an id outside
        // the roster, use the icon from the catalogue.
        const auto rewardMiner = static_cast<std::size_t>(_quest->RewardMinerId());
        const bool isMinerReward =
            _quest->Reward() == EnumQuestReward::Miners && rewardMiner < miners;
        _parts.rewardIcon->SetSprite(isMinerReward ? _miners->MinerIcon(rewardMiner)
                                                   : _quest->RewardData().Icon);
    }
}

// Quests done in another panel raise an open event, and those done at the mine show a hint. The
// remainder is worked out at the tap: a target of 250 with 100 done gives 150.
void QuestPanel::StartQuest() {
    const std::string left = FormateBigNums::GetFormate(_quest->NeedDone() - _quest->Done());
    switch (_quest->Condition()) {
        case EnumQuestCondition::MineGold:
            Hint(quest_text::Format(_lang->GetLocalized("MineQuestComplete"), {left}));
            break;
        case EnumQuestCondition::Taps:
            Hint(quest_text::Format(_lang->GetLocalized("TapQuestComplete"), {left}));
            break;
        case EnumQuestCondition::BuyPickaxe:
            _openPickaxeEvent.Raise();
            break;
        case EnumQuestCondition::BuyMiner:
            // The target's index goes along, so the listener can tell which miner is wanted.
            _openMinersEvent.Raise(_quest->ConditionMinerId());
            break;
        case EnumQuestCondition::ActivateEquipment:
            _openEquipmentsEvent.Raise();
            break;
        case EnumQuestCondition::ActivateBoost:
            Hint(_lang->GetLocalized("BoostQuestComplete"));
            break;
        case EnumQuestCondition::CatchGolds:
            // This hint shows the value of GetLeftTapBonus, not the remainder computed above.
            Hint(quest_text::Format(
                _lang->GetLocalized("CatchGoldsQuestComplete"),
                {FormateNums::GetFormate(static_cast<double>(
                    Game::Instance()->Get<ITapMultipliers>().GetLeftTapBonus()))}));
            break;
        case EnumQuestCondition::None:
            break;
    }
}

// The text is finished when it is raised, so a hint on display does not count down as the quest
// advances. The hint goes out before the panel is asked to close.
void QuestPanel::Hint(std::string text) {
    _questCompleteEvent.Raise(_quest->ConditionData().Icon, std::move(text));
    _closePanelEvent.Raise();
}

// Completion is checked here and not left to the button's visibility, because a video's reward
// arrives some time after the tap that started it.
void QuestPanel::ClaimReward(std::int32_t multiplier) {
    if (_quest->HasKey()) {
        _quest->ClaimReward(multiplier);
    } else {
        _sound->PlaySoundFx(_quest->RefusalClip(), false, EnumPitch::Pitch1);
    }
}

// Only opens the popup; the quest itself is not touched here.
void QuestPanel::SwitchQuest() {
    _popup->SkipQuest();
}

// Uses the multiplier stored by Initialize, the same one the button's text shows. If the quest is
// not complete, ClaimReward answers with the refusal sound.
void QuestPanel::Reward(bool /*isSound*/) {
    ClaimReward(_adsMultiplier);
}

// Claims nothing, so a complete quest can still be claimed with either button.
void QuestPanel::Invalid() {
    _sound->PlaySoundFx(_quest->RefusalClip(), false, EnumPitch::Pitch1);
}

}  // namespace deepvein
