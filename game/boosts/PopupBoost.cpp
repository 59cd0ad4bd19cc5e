#include "game/boosts/PopupBoost.h"

#include "game/boosts/BoostFactory.h"
#include "game/boosts/BoostItem.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {
namespace {

constexpr engine::Vec2 kWindow{480.0f, 440.0f};
// Dark enough to read on the gold of the ad button.
constexpr engine::Color kCommonColor = Theme::kBlueButton;
constexpr engine::Color kLegendaryColor{0.690f, 0.145f, 0.059f, 1.0f};  // #B0250F

}  // namespace

std::unique_ptr<engine::Node> PopupBoost::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupBoost");
    auto& popup = root->AddComponent<PopupBoost>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Boost", kWindow, false);
    // Closing is a choice too: it sets the next offer, so it has its own button.
    ui::CloseButton(*window.Find("Header")).Bind([&popup] { popup.SetCooldownAndClosePopup(); });
    const auto [common, legendary] =
        ui::Column(ui::WindowBody(window), {.gap = Theme::kGap}, {ui::Flex(), ui::Flex()});
    popup._boostCommon = &BoostItem::Template(common, "BoostCommon", kCommonColor);
    popup._boostLegendary = &BoostItem::Template(legendary, "BoostLegendary", kLegendaryColor);
    return root;
}

void PopupBoost::Initialize(Boost& boostCommon, Boost& boostLegendary) {
    _boost = &Game::Instance()->Get<BoostFactory>();
    _boostCommon->Initialize(boostCommon, *this);
    _boostLegendary->Initialize(boostLegendary, *this);
}

void PopupBoost::SetCooldownAndClosePopup() {
    // Zero boost time adds nothing, so the next offer is just the catalogue's pause away.
    _boost->SetCooldown(0);
    ClosePopup(true);
}

}  // namespace deepvein
