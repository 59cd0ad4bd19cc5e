#pragma once

// The start-up driver: from the moment it starts, takes the application from launch to the
// playable game scene in a fixed chain of stages (game root, server information and its checks,
// sign-in, the player's document, handover, post-initialization, the main screen), each with its
// log line, the loading screen showing the progress. Offline, the same chain leaves out the
// server, sign-in and cloud stages. A stage that cannot go on shows a popup and the chain stops
// there, but no popup leaves the player stuck: the connection-error popup asks the server again,
// a failed document read (after the store's silent retries) offers "Try again" and "Quit", a
// damaged stored document offers to keep playing from its readable sections or to quit, and a
// ban or a stage that throws ("Unknown error") offers quitting. Nothing is saved until the game
// is shown.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "framework/server/EnumServerState.h"
#include "protocol/PlayerDocument.h"
#include "protocol/ProtocolError.h"

namespace deepvein::engine {
class Button;
class Node;
class Platform;
class Preferences;
class Slider;
class Text;
}  // namespace deepvein::engine

namespace deepvein::protocol {
struct ServerInfo;
}

namespace deepvein {

class Game;
class PopupFactory;
class PopupStartFailure;
class SyncData;
struct FirestoreLoad;

struct AppLoaderSettings {
    // Developer switch: the maintenance and version checks are skipped.
    bool isDevelopClient = false;
    // The test and development mode: no server, sign-in or cloud stages. The game root runs on
    // its local stand-ins (a local clock, nobody signed in, the document kept in memory) and
    // starts as a new player. Players never see it.
    bool offline = false;
    // Another copy of the game runs on this profile: this one says so and quits, before any
    // server, sign-in or cloud stage (the game root runs on its offline stand-ins).
    bool profileInUse = false;
    // How far the bar moves at each of the five stage texts.
    float updateValue = 0.2f;
};

// What the loader builds, and where.
struct AppLoaderTemplates {
    engine::Template ads;                   // the advertising root, made first of all
    engine::Template game;                  // the game root with all its components
    engine::Template bgCanvas;              // the background layer
    engine::Template popupCanvas;           // the popup layer (its node carries the factory)
    engine::Template gameCanvas;            // the main screen
    engine::Node* gameTransform = nullptr;  // parent of the game root; null: the top level
    engine::Node* uiTransform = nullptr;    // parent of the layers; null: the top level
};

// The loading screen's widgets; the loader destroys the canvas when the game is shown.
struct LoaderWidgets {
    engine::Node* canvas = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* description = nullptr;
    // Shown when the account choice ended without an account: ask again, or quit.
    engine::Node* signInLine = nullptr;
    engine::Button* signInAgain = nullptr;
    engine::Button* quit = nullptr;
};

class AppLoader : public engine::Component {
public:
    AppLoader(AppLoaderTemplates templates, LoaderWidgets widgets, AppLoaderSettings settings,
              engine::Preferences& prefs, engine::Platform& platform,
              std::shared_ptr<const engine::AudioClip> musicBg);
    ~AppLoader() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ApplicationLaunch();
    void PreInitialization();
    void ContactingServer();
    void OnServerInfo(EnumServerState serverState, const protocol::ServerInfo& serverInfo);
    bool IsEngineeringWorks(bool engineeringWorks);
    bool IsCorrectVersion(const std::vector<std::string>& gameVersion, bool forceUpdate);
    void ContactingAuth();
    void OnAuth();
    // The account choice ended without an account: the loading screen offers it again.
    void OnSignInStopped();
    void SignInAgain();
    void ContactingFirestore();
    // Reads the player's document (LoadEvent), at the stage or again after a failed read.
    void StartRead();
    void OnLoad(const FirestoreLoad& request);
    // A document read whole: a banned player stops here, anyone else plays.
    void StartPlayer(const protocol::PlayerDocument& document);
    // The stored document fails the check: the player may go on from what each section holds.
    void OfferReadableSections(const nlohmann::json& stored,
                               const protocol::ProtocolError& failure);
    // Once the store's own retries gave up: the read can be started again, or the game quit.
    void FailLoad(const std::string& message);
    void ReadAgain();
    void StartOffline();
    void OnOfflineLoad(const FirestoreLoad& request);
    // Gives the save component the document object every later save refills.
    void CreateSyncData();
    bool LoadOldSave();
    void Initialization(const protocol::PlayerDocument& syncData);
    void PostInitialization();
    void LoadScene();
    void PostLoad();
    void SliderUpdate(const std::string& description);

    // Runs one stage; a failure escaping it ends the chain with the error popups.
    template <class F>
    void Guarded(F&& stage);
    void FailClosing();
    // Opens a failure popup on top, with quitting and, given an action, a way on.
    void OpenFailure(std::string description, std::string actionKey, std::function<void()> action);
    void CloseFailures();
    void StopChain();

    AppLoaderTemplates _templates;
    LoaderWidgets _widgets;
    AppLoaderSettings _settings;
    engine::Preferences& _prefs;
    engine::Platform& _platform;
    std::shared_ptr<const engine::AudioClip> _musicBg;
    Game* _game = nullptr;
    PopupFactory* _popup = nullptr;
    SyncData* _syncData = nullptr;  // owned by the game root, refilled by every save
    engine::Subscription _serverInfo;
    engine::Subscription _auth;
    engine::Subscription _signInStopped;
    engine::Subscription _load;
    std::vector<engine::Ref<PopupStartFailure>> _failures;  // open, to close on the way on
};

}  // namespace deepvein
