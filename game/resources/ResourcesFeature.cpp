/*
 * Assembles the feature record for gold and gems from callbacks that build the two bars, add the
 * two components to the root, restore and store the amounts, and register a driver command. The
 * load, save, post-initialize and command callbacks fetch Gold and Gem through Game, so the
 * components have to be added before them.
 */
#include "game/resources/ResourcesFeature.h"

#include <nlohmann/json.hpp>

#include "engine/driver/CommandRegistry.h"
#include "engine/scene/Node.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/core/DrivenGame.h"
#include "game/core/Game.h"
#include "game/core/Gem.h"
#include "game/core/Gold.h"
#include "game/resources/GemBar.h"
#include "game/resources/GoldBar.h"
#include "game/resources/ResourcesSection.h"

namespace deepvein {
namespace {

// The two keys are independent: a request with both makes two AddWrapper calls, and one with
// neither changes nothing and still answers with an empty object.
nlohmann::json Grant(const nlohmann::json& request) {
    Game& game = DrivenGame("grant");
    if (request.contains("gold")) {
        game.Get<Gold>().AddWrapper(BigValue(engine::CommandRegistry::Number(request, "gold")),
                                    true);
    }
    // Gems are counted in 32 bits, so the requested number has to fit; gold goes into a BigValue
    // instead.
    if (request.contains("gems")) {
        game.Get<Gem>().AddWrapper(
            static_cast<std::int32_t>(engine::CommandRegistry::Number(request, "gems")), true);
    }
    return nlohmann::json::object();
}

}  // namespace

Feature ResourcesFeature() {
    Feature feature;
    feature.name = "Resources";
    feature.places = {{"Ui/GoldBar", [](engine::Node& place) { GoldBar::Template(place); }},
                      {"Ui/GemBar", [](engine::Node& place) { GemBar::Template(place); }}};
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<Gold>("icons/gold.svg", services.sounds.Get(GameClip::kReward));
        services.root.AddComponent<Gem>("icons/gem.svg", services.sounds.Get(GameClip::kReward));
    };
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        // SavedGold throws when the older gold text is not a number, and then neither component
        // gets initialized.
        game.Get<Gold>().Initialize(ResourcesSection::SavedGold(loaded).ToStruct());
        game.Get<Gem>().Initialize(ResourcesSection::SavedGem(loaded));
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        // Amounts go to the Resources section alone, though loading may have taken them from the
        // older Game section.
        saved.Resources.Gold = game.Get<Gold>().Amount().ToStruct();
        saved.Resources.Gem = game.Get<Gem>().Amount();
    };
    feature.postInitialize = [](Game& game) {
        game.Get<Gold>().PostInitialize();
        game.Get<Gem>().PostInitialize();
    };
    feature.commands = [](engine::CommandRegistry& commands) {
        commands.Register("grant",
                          "add `gold` and/or `gems` as rewards, each with its reward popup", Grant);
    };
    return feature;
}

}  // namespace deepvein
