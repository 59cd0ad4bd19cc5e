#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/popups/PopupTemplates.h"

namespace deepvein::engine {
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class IConfirmation;
class Equipment;
class Boost;
struct SaveConflict;
// Defined with the statistics; the underlying type is fixed here so it can be declared ahead.
enum class EnumStatistics : int;

// The one place popups are made: each operation builds a fresh popup of its kind on top of the
// popup layer (its own node) and hands it the arguments. Nothing tracks open popups, so two
// calls stack two popups.
class PopupFactory : public engine::Component {
public:
    explicit PopupFactory(PopupTemplates templates) : _templates(std::move(templates)) {}

    // The registered factory, or null when none is registered or its node is gone.
    static PopupFactory* Instance() { return _instance.Get(); }

    // Registers this factory; a second one logs a warning and destroys its own node. Returns this.
    PopupFactory& Initialize();

    void ServerConnectionError(std::string description);
    void Error(std::string description);
    void ErrorSkip(std::string description);
    void UpdateGame(std::string description);
    void GoldShop();
    void GemShop(bool isSwitchBtn);
    void EquipmentUse(Equipment& equipment);
    // `icon` is a sprite id; `clip` plays (without random pitch) when `isSound` is set.
    void Reward(std::string icon, std::string description, bool isSound,
                std::shared_ptr<const engine::AudioClip> clip);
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
    // Another device saved later: this device's progress or the cloud's.
    void SaveConflict(const deepvein::SaveConflict& conflict);

private:
    // Attaches a built popup as the topmost child of the layer and answers its popup component.
    template <class T>
    T& Open(std::unique_ptr<engine::Node> popup);

    static inline engine::Ref<PopupFactory> _instance;

    PopupTemplates _templates;
};

}  // namespace deepvein
