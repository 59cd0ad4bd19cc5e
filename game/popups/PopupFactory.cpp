#include "game/popups/PopupFactory.h"

#include <cassert>

#include "engine/scene/Node.h"
#include "framework/log/Log.h"
#include "game/popups/PopupBase.h"
#include "game/popups/PopupConfirmation.h"
#include "game/popups/PopupError.h"
#include "game/popups/PopupErrorSkip.h"
#include "game/popups/PopupReward.h"
#include "game/popups/PopupSaveConflict.h"
#include "game/popups/PopupServerConnectionError.h"
#include "game/popups/PopupSettings.h"
#include "game/popups/PopupUpdateGame.h"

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

template <class T>
T& PopupFactory::Open(std::unique_ptr<engine::Node> popup) {
    engine::Node& node = GetNode().AddChild(std::move(popup));
    T* component = node.GetComponent<T>();
    assert(component != nullptr && "popup template without its popup component");
    return *component;
}

void PopupFactory::ServerConnectionError(std::string description) {
    Open<PopupServerConnectionError>(_templates.serverConnectionError())
        .Initialize(std::move(description));
}

void PopupFactory::Error(std::string description) {
    Open<PopupError>(_templates.error()).Initialize(std::move(description));
}

void PopupFactory::ErrorSkip(std::string description) {
    Open<PopupErrorSkip>(_templates.errorSkip()).Initialize(std::move(description));
}

void PopupFactory::UpdateGame(std::string description) {
    Open<PopupUpdateGame>(_templates.updateGame()).Initialize(std::move(description));
}

void PopupFactory::Reward(std::string icon, std::string description, bool isSound,
                          std::shared_ptr<const engine::AudioClip> clip) {
    Open<PopupReward>(_templates.reward())
        .Initialize(std::move(icon), std::move(description), isSound, std::move(clip));
}

void PopupFactory::Settings() {
    Open<PopupSettings>(_templates.settings()).Initialize(*this);
}

void PopupFactory::Confirmation(IConfirmation* confirmation, std::string description) {
    Open<PopupConfirmation>(_templates.confirmation())
        .Initialize(confirmation, std::move(description));
}

// ---- Kinds completed with their features: each opens its titled window for now, and is handed
// its arguments once its popup class exists. ----

void PopupFactory::GoldShop() {
    Open<PopupBase>(_templates.gold());
}

void PopupFactory::GemShop(bool /*isSwitchBtn*/) {
    Open<PopupBase>(_templates.gem());
}

void PopupFactory::EquipmentUse(Equipment& /*equipment*/) {
    Open<PopupBase>(_templates.equipmentUse());
}

void PopupFactory::OfflineEarnings() {
    // The popup closes itself at once when nothing was earned away, and until miners exist
    // nothing can be: so a new start does not leave an empty window over the main screen.
    Open<PopupBase>(_templates.offlineEarnings()).ClosePopup(false);
}

void PopupFactory::Bonuses() {
    Open<PopupBase>(_templates.bonuses());
}

void PopupFactory::SkipQuest() {
    Open<PopupBase>(_templates.skipQuest());
}

void PopupFactory::Statistics() {
    Open<PopupBase>(_templates.statistics());
}

void PopupFactory::Leaders(EnumStatistics /*statistics*/) {
    Open<PopupBase>(_templates.leaders());
}

void PopupFactory::Rename(engine::Text& /*playerName*/) {
    Open<PopupBase>(_templates.rename());
}

void PopupFactory::Boost(deepvein::Boost& /*boostCommon*/, deepvein::Boost& /*boostLegendary*/) {
    Open<PopupBase>(_templates.boost());
}

void PopupFactory::SaveConflict(const deepvein::SaveConflict& conflict) {
    Open<PopupSaveConflict>(_templates.saveConflict()).Initialize(conflict);
}

}  // namespace deepvein
