/*
 * Plugs the equipment into the game as a set of callbacks around one EquipmentFactory on the game
 * root. The components callback adds the factory and registers builders and getters, but the six
 * pieces exist only once load has run, so whatever touches a piece has to wait until then. Saving
 * reads the timers back from the same factory, and post-initialization hands the pieces the popup
 * layer that their grants need. A driver command reports the pieces and can grant one time.
 */
#include "game/equipment/EquipmentFeature.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/TextAssets.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/driver/DriverError.h"
#include "engine/scene/Node.h"
#include "framework/server/IServer.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/DrivenGame.h"
#include "game/core/Game.h"
#include "game/core/MultiplierSources.h"
#include "game/core/QuestSources.h"
#include "game/core/ScreenPlaces.h"
#include "game/core/ToolsPanelRows.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/equipment/EquipmentIndicator.h"
#include "game/equipment/EquipmentItem.h"
#include "game/equipment/PopupEquipmentUse.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {
namespace {

// Each piece's seconds left, whether it runs and its bonus, for tests and tools driving the game;
// with `piece` and `seconds`, that piece is granted the time first, as an offer would.
nlohmann::json EquipmentState(const nlohmann::json& request) {
    Game& game = DrivenGame("equipment");
    const auto& factory = game.Get<EquipmentFactory>();
    // The getters dereference the factory's pointers, so the command needs a loaded game.
    const std::array<Equipment*, 6> all = {&factory.Gloves(), &factory.Respirator(),
                                           &factory.Helmet(), &factory.WalkieTalkie(),
                                           &factory.Rope(),   &factory.Safe()};
    if (request.contains("piece")) {
        const std::string name = engine::CommandRegistry::String(request, "piece");
        const double seconds = engine::CommandRegistry::Number(request, "seconds");
        // The bounds keep the cast to int32_t below in range and the grant at one second or more.
        // The cast drops a fraction, so 90.9 grants 90.
        if (seconds < 1 || seconds > 1e6) {
            throw engine::DriverError("equipment: seconds must be from 1 to 1000000");
        }
        // Matches the catalogue's Name exactly, including case.
        const auto found = std::find_if(
            all.begin(), all.end(), [&](Equipment* piece) { return piece->Data().Name == name; });
        if (found == all.end()) {
            throw engine::DriverError("equipment: no piece named \"" + name + "\"");
        }
        const auto time = static_cast<std::int32_t>(seconds);
        (*found)->AddWrapper(time, "+" + std::to_string(time), false);
    }
    // Read after any grant, so the reply already includes it: a timer at 30 granted 90 seconds is
    // reported as 120 and running.
    nlohmann::json pieces = nlohmann::json::object();
    for (const Equipment* piece : all) {
        pieces[piece->Data().Name] = {
            {"timer", piece->Timer()}, {"running", piece->IsRunning()}, {"bonus", piece->Bonus()}};
    }
    return {{"equipment", pieces}};
}

}  // namespace

Feature EquipmentFeature() {
    Feature feature;
    feature.name = "Equipment";
    feature.components = [](const FeatureServices& services) {
        auto catalogue = LoadCatalogue<EquipmentCatalogue>(services.assets, "data/equipment.json");
        auto& factory = services.root.AddComponent<EquipmentFactory>(
            std::move(catalogue),
            EquipmentFactory::Clips{services.sounds.Get(GameClip::kReward),
                                    services.sounds.Get(GameClip::kClick),
                                    services.sounds.Get(GameClip::kPurchaseFail)});
        auto& sources = MultiplierSources::Of(services.root);
        // Only the recipe is stored here. It captures the factory by reference and asks for the
        // pieces when the tools panel builds its rows, which must be after load.
        ToolsPanelRows::Of(services.root)
            .Add({"Equipment", [&factory](engine::Node& list, const auto& nextRow) {
                      ToolsPanelRows::Built built;
                      for (Equipment* piece :
                           {&factory.Gloves(), &factory.Respirator(), &factory.Helmet(),
                            &factory.WalkieTalkie(), &factory.Rope(), &factory.Safe()}) {
                          auto& item =
                              EquipmentItem::Template(list, piece->Data().Name + "Item", nextRow())
                                  .Initialize(*piece);
                          // Rows and highlights are appended in pairs, so the same index in both
                          // lists means the same piece.
                          built.rows.push_back(&item);
                          built.highlights.push_back(&item.Lighting());
                      }
                      return built;
                  }});
        // Deferred for the same reason: the quest has to collect its sources after load, when the
        // pieces and their events exist.
        QuestSourceOffers::Of(services.root).Offer([&factory](QuestSources& quest) {
            for (Equipment* piece : {&factory.Gloves(), &factory.Respirator(), &factory.Helmet(),
                                     &factory.WalkieTalkie(), &factory.Rope(), &factory.Safe()}) {
                quest.equipment.push_back(piece->QuestEvent());
            }
            // The safe appears twice for the quest: its grants count among the equipment events
            // above, and here it is the source of the reward's multiplier.
            quest.safe = &factory.Safe();
        });
        // Each offer passes the factory and a getter instead of a piece, since calling the getter
        // now would dereference a null pointer. The safe is left out because it reaches the quest
        // through the offer above.
        sources.Offer(EnumMultiplier::Respirator, factory, &EquipmentFactory::Respirator);
        sources.Offer(EnumMultiplier::Rope, factory, &EquipmentFactory::Rope);
        sources.Offer(EnumMultiplier::Gloves, factory, &EquipmentFactory::Gloves);
        sources.Offer(EnumMultiplier::Helmet, factory, &EquipmentFactory::Helmet);
        sources.Offer(EnumMultiplier::WalkieTalkie, factory, &EquipmentFactory::WalkieTalkie);
    };
    // The first call creates the pieces; a later one only gives them new timers, so references
    // handed out earlier stay valid.
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        game.Get<EquipmentFactory>().Initialize(loaded.Equipment, game.Server().DeltaTime(),
                                                game.Server());
    };
    // Sync reads all six pieces, so a save must not come before the first load.
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.Equipment = game.Get<EquipmentFactory>().Sync();
    };
    feature.postInitialize = [](Game& game) {
        PopupFactory* popup = PopupFactory::Instance();
        // ProgrammerError does not return, so the dereference below is reached only with a real
        // factory.
        if (popup == nullptr) {
            ProgrammerError("the popup layer is built before the equipment is post-initialized");
        }
        game.Get<EquipmentFactory>().PostInitialize(*popup);
    };
    feature.popups = [](PopupTemplates& popups) {
        popups.Add<PopupEquipmentUse>();
        // The opener takes the piece as an argument, so one popup class serves all six and callers
        // need not name it.
        popups.Openers().equipmentUse = [](PopupFactory& factory, Equipment& equipment) {
            factory.Open<PopupEquipmentUse>().Initialize(equipment);
        };
    };
    // Binds the indicator to the piece itself, so the screen must be built after load. A second
    // load keeps that piece, and the indicator with it.
    feature.screen = [](Game& game, IScreenPlaces& screen) {
        screen.WalkieTalkieImg()
            .AddComponent<EquipmentIndicator>(game.Get<EquipmentFactory>().WalkieTalkie())
            .Initialize();
    };
    feature.commands = [](engine::CommandRegistry& commands) {
        commands.Register(
            "equipment",
            "each piece of equipment's seconds left, whether it runs, its bonus; grants "
            "`seconds` to `piece` first",
            EquipmentState);
    };
    return feature;
}

}  // namespace deepvein
