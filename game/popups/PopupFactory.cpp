/*
 * Opens popups on the factory's own node in two ways. The layer's own kinds go through Open, which
 * builds a node from the registered template, and then take their arguments through their
 * Initialize. The features' kinds go through Run, which hands this factory and the arguments to a
 * registered opener. Initialize publishes the instance from which popup windows read their bottom
 * room while they are being built.
 */
#include "game/popups/PopupFactory.h"

#include "engine/scene/Node.h"
#include "framework/log/Log.h"
#include "game/popups/PopupConfirmation.h"
#include "game/popups/PopupError.h"
#include "game/popups/PopupErrorSkip.h"
#include "game/popups/PopupFrame.h"
#include "game/popups/PopupReward.h"
#include "game/popups/PopupServerConnectionError.h"
#include "game/popups/PopupUpdateGame.h"

namespace deepvein {

PopupFactory& PopupFactory::Initialize() {
    if (_instance) {
        Log::Warning("Initialize duplicate " + GetNode().Name() + ", destroy this");
        GetNode().Destroy();
        // A duplicate answers itself, not the registered factory, and leaves the registration as
        // it was.
        return *this;
    }
    _instance = engine::Ref<PopupFactory>(*this);
    Register(*this, *this);
    return *this;
}

// The value is stored as well as applied, because popups opened later read it through BottomRoom
// when their frame is built.
void PopupFactory::SetBottomRoom(float bottomRoom) {
    _bottomRoom = bottomRoom;
    for (const auto& popup : GetNode().Children()) {
        // A child without a "Window" node is passed over.
        if (engine::Node* window = popup->Find("Window")) {
            popup_frame::KeepAbove(*window, _bottomRoom);
        }
    }
}

void PopupFactory::ServerConnectionError(std::string description) {
    // The popup is already on the layer when its text is set, but both happen within this one
    // call.
    Open<PopupServerConnectionError>().Initialize(std::move(description));
}

void PopupFactory::Error(std::string description) {
    Open<PopupError>().Initialize(std::move(description));
}

void PopupFactory::ErrorSkip(std::string description) {
    Open<PopupErrorSkip>().Initialize(std::move(description));
}

void PopupFactory::UpdateGame(std::string description) {
    Open<PopupUpdateGame>().Initialize(std::move(description));
}

void PopupFactory::Reward(std::string icon, std::string description, bool isSound,
                          std::shared_ptr<const engine::AudioClip> clip) {
    Open<PopupReward>().Initialize(std::move(icon), std::move(description), isSound,
                                   std::move(clip));
}

void PopupFactory::Settings() {
    Run(_templates.Openers().settings, "Settings");
}

void PopupFactory::Confirmation(IConfirmation* confirmation, std::string description) {
    Open<PopupConfirmation>().Initialize(confirmation, std::move(description));
}

void PopupFactory::GoldShop() {
    Run(_templates.Openers().goldShop, "GoldShop");
}

void PopupFactory::GemShop(bool isSwitchBtn) {
    Run(_templates.Openers().gemShop, "GemShop", isSwitchBtn);
}

void PopupFactory::EquipmentUse(Equipment& equipment) {
    // The equipment travels by reference through Run, so the opener gets the caller's own object.
    Run(_templates.Openers().equipmentUse, "EquipmentUse", equipment);
}

void PopupFactory::OfflineEarnings() {
    Run(_templates.Openers().offlineEarnings, "OfflineEarnings");
}

void PopupFactory::Bonuses() {
    Run(_templates.Openers().bonuses, "Bonuses");
}

void PopupFactory::SkipQuest() {
    Run(_templates.Openers().skipQuest, "SkipQuest");
}

void PopupFactory::Statistics() {
    Run(_templates.Openers().statistics, "Statistics");
}

void PopupFactory::Leaders(EnumStatistics statistics) {
    Run(_templates.Openers().leaders, "Leaders", statistics);
}

void PopupFactory::Rename(engine::Text& playerName) {
    Run(_templates.Openers().rename, "Rename", playerName);
}

void PopupFactory::Boost(deepvein::Boost& boostCommon, deepvein::Boost& boostLegendary) {
    // Both arguments have the same type, so the compiler would not notice if common and legendary
    // were swapped.
    Run(_templates.Openers().boost, "Boost", boostCommon, boostLegendary);
}

}  // namespace deepvein
