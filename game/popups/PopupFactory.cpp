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
    if (instance_) {
        Log::Warning("Initialize duplicate " + GetNode().Name() + ", destroy this");
        GetNode().Destroy();
        return *this;
    }
    instance_ = engine::Ref<PopupFactory>(*this);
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
    Open<PopupServerConnectionError>(templates_.serverConnectionError())
        .Initialize(std::move(description));
}

void PopupFactory::Error(std::string description) {
    Open<PopupError>(templates_.error()).Initialize(std::move(description));
}

void PopupFactory::ErrorSkip(std::string description) {
    Open<PopupErrorSkip>(templates_.errorSkip()).Initialize(std::move(description));
}

void PopupFactory::UpdateGame(std::string description) {
    Open<PopupUpdateGame>(templates_.updateGame()).Initialize(std::move(description));
}

void PopupFactory::Reward(std::string icon, std::string description, bool isSound,
                          std::shared_ptr<const engine::AudioClip> clip) {
    Open<PopupReward>(templates_.reward())
        .Initialize(std::move(icon), std::move(description), isSound, std::move(clip));
}

void PopupFactory::Settings() {
    Open<PopupSettings>(templates_.settings()).Initialize(*this);
}

void PopupFactory::Confirmation(IConfirmation* confirmation, std::string description) {
    Open<PopupConfirmation>(templates_.confirmation())
        .Initialize(confirmation, std::move(description));
}

// ---- Kinds completed with their features: each opens its titled window for now, and is handed
// its arguments once its popup class exists. ----

void PopupFactory::GoldShop() {
    Open<PopupBase>(templates_.gold());
}

void PopupFactory::GemShop(bool /*isSwitchBtn*/) {
    Open<PopupBase>(templates_.gem());
}

void PopupFactory::EquipmentUse(Equipment& /*equipment*/) {
    Open<PopupBase>(templates_.equipmentUse());
}

void PopupFactory::OfflineEarnings() {
    // The popup closes itself at once when nothing was earned away, and until miners exist
    // nothing can be: so a new start does not leave an empty window over the main screen.
    Open<PopupBase>(templates_.offlineEarnings()).ClosePopup(false);
}

void PopupFactory::Bonuses() {
    Open<PopupBase>(templates_.bonuses());
}

void PopupFactory::SkipQuest() {
    Open<PopupBase>(templates_.skipQuest());
}

void PopupFactory::Statistics() {
    Open<PopupBase>(templates_.statistics());
}

void PopupFactory::Leaders(EnumStatistics /*statistics*/) {
    Open<PopupBase>(templates_.leaders());
}

void PopupFactory::Rename(engine::Text& /*playerName*/) {
    Open<PopupBase>(templates_.rename());
}

void PopupFactory::Boost(deepvein::Boost& /*boostCommon*/, deepvein::Boost& /*boostLegendary*/) {
    Open<PopupBase>(templates_.boost());
}

void PopupFactory::SaveConflict(const deepvein::SaveConflict& conflict) {
    Open<PopupSaveConflict>(templates_.saveConflict()).Initialize(conflict);
}

}  // namespace deepvein
