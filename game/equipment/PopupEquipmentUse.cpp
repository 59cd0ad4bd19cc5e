/*
 * Builds the equipment popup and fills it for one piece. Template lays out the window and stores
 * its widgets in the component's Parts; Initialize then writes the texts, sets up the two offers
 * and starts following the piece's timer. The offers add time to the same Equipment whose timer
 * event drives ShowTimer, so the popup never has to pass a purchase on to its own clock.
 */
#include "game/equipment/PopupEquipmentUse.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateTime.h"
#include "framework/localization/EnumSystemLanguage.h"
#include "framework/localization/Localization.h"
#include "framework/localization/UpperCase.h"
#include "game/core/Game.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentTexts.h"
#include "game/equipment/EquipmentUseItem.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {
namespace {

constexpr engine::Vec2 kWindow{480.0f, 640.0f};
constexpr float kIconSide = 96.0f;
constexpr float kNameHeight = 40.0f;
constexpr float kDescriptionHeight = 56.0f;
constexpr float kOfferHeight = 88.0f;
constexpr float kTimerHeight = 44.0f;

}  // namespace

// The caller owns the returned tree. Its component still needs Initialize before the texts and
// offers mean anything.
std::unique_ptr<engine::Node> PopupEquipmentUse::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupEquipmentUse");
    auto& popup = root->AddComponent<PopupEquipmentUse>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Equipment", kWindow);

    // The flexible spare place takes up the height the fixed ones leave, which pushes the timer to
    // the bottom of the window. The fixed heights add up to 412, with six gaps between the seven
    // places on top of that.
    const auto [iconBox, nameBox, descriptionBox, adBox, gemBox, spare, timerBox] = ui::Column(
        ui::WindowBody(window), {.gap = Theme::kGap},
        {ui::Fixed(kIconSide), ui::Fixed(kNameHeight), ui::Fixed(kDescriptionHeight),
         ui::Fixed(kOfferHeight), ui::Fixed(kOfferHeight), ui::Flex(), ui::Fixed(kTimerHeight)});
    Parts& parts = popup._parts;
    parts.icon = &ui::Icon(iconBox.Anchor({kIconSide, kIconSide}, ui::Align::kCenter), "Icon", {});

    parts.name = &ui::Label(ui::Place(nameBox, "Name"), {}, Theme::kTitleSize, Theme::kGoldLight);
    parts.name->SetBold(true);
    parts.name->SetWrap(false);
    ui::Emboss(*parts.name);

    parts.description = &ui::Label(ui::Place(descriptionBox, "Description"), {}, Theme::kBodySize);
    parts.description->SetWrap(true);

    // Both offers come from the same template; the payment value alone decides which button each
    // one gets.
    parts.adItem = &EquipmentUseItem::Template(adBox, "AdItem", EquipmentUseItem::Payment::Ad);
    parts.gemItem = &EquipmentUseItem::Template(gemBox, "GemItem", EquipmentUseItem::Payment::Gems);

    parts.timer =
        &ui::Label(ui::Place(timerBox, "Timer"), "00:00:00", Theme::kNumberSize, Theme::kText);
    parts.timer->SetBold(true);
    parts.timer->SetWrap(false);
    ui::Emboss(*parts.timer);
    (void)spare;
    return root;
}

// The piece must outlive the popup, which keeps a pointer to it. As an example of the offers set
// up here, an AdsReward of 600 with a ServerSynchronization of 5 grants 605 seconds, while the
// text is made from 600.
void PopupEquipmentUse::Initialize(Equipment& equipment) {
    _equipment = &equipment;
    const Localization& lang = Game::Instance()->Lang();
    const EquipmentData& data = equipment.Data();
    _parts.icon->SetSprite(data.Icon);
    // Upper-casing takes the language as an argument; a current language that does not parse falls
    // back to English.
    const SystemLanguageParse language = ParseSystemLanguage(lang.GetCurretLanguage());
    _parts.name->SetValue(ToUpperCase(equipment_texts::Name(lang, data),
                                      language.language.value_or(EnumSystemLanguage::English)));
    _parts.description->SetValue(equipment_texts::Description(lang, data));
    // The extra seconds make up for the clock's resynchronisation after the advertisement; the
    // offer names only the advertised minutes.
    _parts.adItem->Initialize(
        equipment, data.AdsReward + data.ServerSynchronization,
        FormateTime::GetFormateLocalizedType(lang, data.AdsReward, EnumTime::Minutes));
    // The gem offer grants just the seconds it names, with nothing added.
    _parts.gemItem->Initialize(
        equipment, data.GemReward,
        FormateTime::GetFormateLocalizedType(lang, data.GemReward, EnumTime::Hours));
    _timerChange =
        equipment.TimerChangeEvent().Subscribe([this](std::int64_t timer) { ShowTimer(timer); });
    // Replaces the placeholder at once instead of leaving it until the timer next changes.
    ShowTimer(equipment.Timer());
}

void PopupEquipmentUse::ShowTimer(std::int64_t timer) {
    _parts.timer->SetValue(FormateTime::GetFormate(timer, EnumTime::Hours));
}

}  // namespace deepvein
