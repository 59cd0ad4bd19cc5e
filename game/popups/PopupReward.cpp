#include "game/popups/PopupReward.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/sound/Sound.h"
#include "game/popups/PopupFrame.h"
#include "game/ui/UiKit.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupReward::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupReward");
    auto& popup = root->AddComponent<PopupReward>(clips);
    const engine::Vec2 size{420.0f, 420.0f};
    engine::Node& window = popup_frame::Build(*root, popup, "Reward", size);

    // A warm glow behind the prize draws the eye to it.
    ui::Icon(window, "Glow", "icons/glow.svg", {size.x * 0.5f - 110, 70, 220, 220});
    popup._icon = &ui::Icon(window, "Icon", {}, {size.x * 0.5f - 64, 116, 128, 128});

    engine::Node& amount = ui::Place(window, "Description", {20, 262, size.x - 40, 52});
    popup._description = &ui::Label(amount, {}, 40.0f, Theme::kGoldLight);
    popup._description->SetBold(true);
    popup._description->SetWrap(false);
    ui::Emboss(*popup._description);

    ui::TextButton(window, "OkBtn", popup_frame::ButtonSlot(window, 0, 1), "Ok", Theme::kGold,
                   Theme::kTextOnGold)
        .Bind([&popup] { popup.ClosePopup(true); });
    return root;
}

void PopupReward::Initialize(std::string icon, std::string description, bool isSound,
                             std::shared_ptr<const engine::AudioClip> clip) {
    _icon->SetSprite(std::move(icon));
    _description->SetValue(std::move(description));
    if (isSound) {
        GetSound().PlaySoundFx(std::move(clip), false, EnumPitch::Pitch1);
    }
}

}  // namespace deepvein
