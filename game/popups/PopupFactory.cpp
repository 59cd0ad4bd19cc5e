#include "game/popups/PopupFactory.h"

#include "engine/scene/Node.h"
#include "framework/log/Log.h"
#include "game/bonuses/PopupBonuses.h"
#include "game/boosts/PopupBoost.h"
#include "game/equipment/PopupEquipmentUse.h"
#include "game/offline/PopupOfflineEarnings.h"
#include "game/popups/PopupBase.h"
#include "game/popups/PopupConfirmation.h"
#include "game/popups/PopupError.h"
#include "game/popups/PopupErrorSkip.h"
#include "game/popups/PopupFrame.h"
#include "game/popups/PopupReward.h"
#include "game/popups/PopupServerConnectionError.h"
#include "game/popups/PopupUpdateGame.h"
#include "game/quests/PopupSkipQuest.h"
#include "game/settings/PopupSettings.h"
#include "game/shops/PopupGemShop.h"
#include "game/shops/PopupGoldShop.h"
#include "game/statistics/PopupLeaders.h"
#include "game/statistics/PopupRename.h"
#include "game/statistics/PopupStatistics.h"

namespace deepvein {

PopupFactory& PopupFactory::Initialize() {
    if (_instance) {
        Log::Warning("Initialize duplicate " + GetNode().Name() + ", destroy this");
        GetNode().Destroy();
        return *this;
    }
    _instance = engine::Ref<PopupFactory>(*this);
    return *this;
}

void PopupFactory::SetBottomRoom(float bottomRoom) {
    _bottomRoom = bottomRoom;
    for (const auto& popup : GetNode().Children()) {
        if (engine::Node* window = popup->Find("Window")) {
            popup_frame::KeepAbove(*window, _bottomRoom);
        }
    }
}

void PopupFactory::ServerConnectionError(std::string description) {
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
    Open<PopupSettings>().Initialize(*this);
}

void PopupFactory::Confirmation(IConfirmation* confirmation, std::string description) {
    Open<PopupConfirmation>().Initialize(confirmation, std::move(description));
}

void PopupFactory::GoldShop() {
    Open<PopupGoldShop>().Initialize(*this);
}

void PopupFactory::GemShop(bool isSwitchBtn) {
    Open<PopupGemShop>().Initialize(*this, isSwitchBtn);
}

void PopupFactory::EquipmentUse(Equipment& equipment) {
    Open<PopupEquipmentUse>().Initialize(equipment);
}

void PopupFactory::OfflineEarnings() {
    Open<PopupOfflineEarnings>().Initialize();
}

void PopupFactory::Bonuses() {
    Open<PopupBonuses>().Initialize();
}

void PopupFactory::SkipQuest() {
    Open<PopupSkipQuest>().Initialize();
}

void PopupFactory::Statistics() {
    Open<PopupStatistics>().Initialize(*this);
}

void PopupFactory::Leaders(EnumStatistics statistics) {
    Open<PopupLeaders>().Initialize(*this, statistics);
}

void PopupFactory::Rename(engine::Text& playerName) {
    Open<PopupRename>().Initialize(playerName);
}

void PopupFactory::Boost(deepvein::Boost& boostCommon, deepvein::Boost& boostLegendary) {
    Open<PopupBoost>().Initialize(boostCommon, boostLegendary);
}

}  // namespace deepvein
