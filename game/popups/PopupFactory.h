#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/ProgrammerError.h"
#include "game/core/WalletPopups.h"
#include "game/popups/PopupTemplates.h"

namespace deepvein::engine {
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class IConfirmation;
class PopupBase;

// The one place popups are made: Open<T>() builds a fresh popup of class T from its registered
// template on top of the popup layer (its own node); the named operations below open the game's
// popup kinds and hand them their arguments, the features' kinds through the openers their
// features registered. Nothing tracks open popups, so two calls stack two popups.
class PopupFactory : public engine::Component, public IWalletPopups {
public:
    explicit PopupFactory(PopupTemplates templates) : _templates(std::move(templates)) {}

    // The registered factory, or null when none is registered or its node is gone.
    static PopupFactory* Instance() { return _instance.Get(); }

    // Registers this factory; a second one logs a warning and destroys its own node. Returns this.
    PopupFactory& Initialize();

    // Canvas pixels at the bottom that popup windows stay above: the main screen's bottom bar
    // and the banner under it. Open popups move at once; 0 until the main screen is up.
    void SetBottomRoom(float bottomRoom);
    float BottomRoom() const { return _bottomRoom; }

    // A new popup of class T, built from the template registered for it, on top of the others;
    // the caller initializes it. A class nobody registered is a programmer error and stops the
    // game, as does a template whose top node lacks its popup.
    template <class T>
    T& Open() {
        const engine::Template* build = _templates.Find(typeid(T));
        if (build == nullptr) {
            ProgrammerError(std::string("no popup template registered for ") + typeid(T).name());
        }
        T* popup = GetNode().AddChild((*build)()).template GetComponent<T>();
        if (popup == nullptr) {
            ProgrammerError(std::string("popup template without its popup: ") + typeid(T).name());
        }
        return *popup;
    }

    void ServerConnectionError(std::string description);
    void Error(std::string description);
    void ErrorSkip(std::string description);
    void UpdateGame(std::string description);
    void GoldShop();
    void GemShop(bool isSwitchBtn) override;
    void EquipmentUse(Equipment& equipment);
    // `icon` is a sprite id; `clip` plays (without random pitch) when `isSound` is set.
    void Reward(std::string icon, std::string description, bool isSound,
                std::shared_ptr<const engine::AudioClip> clip) override;
    void OfflineEarnings();
    void Settings();
    void Confirmation(IConfirmation* confirmation, std::string description);
    void Bonuses();
    void SkipQuest();
    void Statistics();
    void Leaders(EnumStatistics statistics);
    // `playerName` is the widget that shows the name, refreshed by the rename.
    void Rename(engine::Text& playerName);
    void Boost(deepvein::Boost& boostCommon, deepvein::Boost& boostLegendary);

private:
    // Runs the opener a feature registered for the operation `name`; none is a programmer error.
    template <class Opener, class... Args>
    void Run(const Opener& open, const char* name, Args&&... args) {
        if (!open) {
            ProgrammerError(std::string("no feature registered the popup of ") + name);
        }
        open(*this, std::forward<Args>(args)...);
    }

    static inline engine::Ref<PopupFactory> _instance;

    PopupTemplates _templates;
    float _bottomRoom = 0.0f;
};

}  // namespace deepvein
