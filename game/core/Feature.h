#pragma once

// One feature of the game (gold and gems, the miners, the pickaxe, the quests...) as the game
// root, the start-up and the save see it. A feature lives in its own folder under game/ and is
// registered once, in the program's feature list (GameFeatures()); the registration order is the
// start-up order. Every part is optional: a feature fills in only what it has.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdSettingsSource.h"
#include "engine/scene/Scene.h"
#include "framework/click/AntiCheat.h"
#include "protocol/PlayerDocument.h"

namespace deepvein::engine {
class CommandRegistry;
class Node;
class Platform;
class Preferences;
class TextAssets;
}  // namespace deepvein::engine

namespace deepvein {

class Game;
class IScreenPlaces;
class PopupTemplates;
class ReminderScheduler;
class SoundLibrary;
struct UiClips;

// What a feature builds its components from, while the game root's template is being made.
struct FeatureServices {
    engine::Node& root;  // the game root's node: a feature's long-lived components go here
    const engine::TextAssets& assets;  // catalogue data in assets/data, among the rest
    SoundLibrary& sounds;
    engine::Platform& platform;
    engine::Preferences& prefs;
    ReminderScheduler* reminders = nullptr;  // null where the desktop schedules none
    AntiCheat::Settings developer = {};      // the developer tools a developer switched on
};

// A feature's panel on the main screen: it fills the panel's empty "Content" node when the
// screen is built, and readies it when the screen is initialized.
struct FeaturePanel {
    std::string name;  // "MinersPanel", "ToolsPanel", "QuestPanel" or "ShopPanel"
    std::function<void(engine::Node& content, const UiClips& clips)> build;
    std::function<void(engine::Node& content)> initialize = {};
};

// A status item a feature builds into a place the main screen's template keeps for it (the gold
// and gem counters, the miners' profit bar), so the screen names no feature's class.
struct FeaturePlace {
    std::string path;  // under the "GameCanvas" node, as "Ui/ProfitBar"
    std::function<void(engine::Node& place)> build;
    // Runs when the screen is initialized, after the panels.
    std::function<void(engine::Node& place)> initialize = {};
};

struct Feature {
    std::string name;
    // Adds the feature's components to the game root; the game reaches them with Game::Get.
    std::function<void(const FeatureServices& services)> components;
    // Takes the feature's sections of the document read at start-up (all zero for a new player).
    // Runs after the clock and the player's name, in registration order.
    std::function<void(Game& game, const protocol::PlayerDocument& loaded)> load;
    // Writes the feature's sections into the document being saved. Sections no feature writes
    // are saved as they were read.
    std::function<void(const Game& game, protocol::PlayerDocument& saved)> save;
    // Runs once every feature has loaded and the popup layer exists: takes collaborators and
    // subscribes to their events.
    std::function<void(Game& game)> postInitialize;
    // Registers the feature's popups with the popup layer (PopupTemplates::Add), and the openers
    // of the factory's named operations that open them (PopupTemplates::Openers).
    std::function<void(PopupTemplates& popups)> popups;
    std::optional<FeaturePanel> panel;
    std::vector<FeaturePlace> places;
    // Runs once the main screen has been built and initialized, for what a feature shows on it
    // beyond its panel (a bar, a status icon, the ore): the screen hands out those places.
    std::function<void(Game& game, IScreenPlaces& screen)> screen;
    // The advertising root, made first of all and kept across scene reloads: the feature that
    // fills it registers the ad formats (AdFormats) that the others use.
    std::function<engine::Template(const engine::AdSettingsSource& settings)> adsRoot;
    // Adds the feature's driver commands.
    std::function<void(engine::CommandRegistry& commands)> commands;
};

}  // namespace deepvein
