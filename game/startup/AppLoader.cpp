/*
 * Runs start-up as a chain in which each stage calls the next, either directly or from the handler
 * of an event it waits for. Each waiting stage keeps its subscription in a member, and emptying
 * that member is what stops a late or repeated answer from running the next stage twice.
 * PreInitialization sets _game and _popup, on which all later stages rely. The online and offline
 * paths meet again in Initialization, which needs _syncData to exist already. Exceptions from the
 * stages end in Guarded, which stops the chain, and PostLoad finishes by destroying the loader's
 * own node.
 */
#include "game/startup/AppLoader.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/auth/IAuthificator.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/cloud/FirestoreLoad.h"
#include "framework/cloud/IDocumentStore.h"
#include "framework/format/FormateNums.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedText.h"
#include "framework/log/Log.h"
#include "framework/server/IServer.h"
#include "framework/sound/Sound.h"
#include "game/core/DocumentHandover.h"
#include "game/core/Game.h"
#include "game/core/LoadOldSave.h"
#include "game/core/OldSaveCleanup.h"
#include "game/core/SyncDataHolder.h"
#include "game/popups/PopupCanvas.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupStartFailure.h"
#include "game/screen/GameCanvas.h"
#include "game/startup/PopupAlreadyRunning.h"
#include "protocol/PlayerDocumentJson.h"
#include "protocol/ServerInfo.h"

namespace deepvein {

// Preferences and platform are kept by reference, so both must outlive the loader.
AppLoader::AppLoader(AppLoaderTemplates templates, LoaderWidgets widgets,
                     AppLoaderSettings settings, engine::Preferences& prefs,
                     engine::Platform& platform, std::shared_ptr<const engine::AudioClip> musicBg)
    : _templates(std::move(templates)),
      _widgets(widgets),
      _settings(settings),
      _prefs(prefs),
      _platform(platform),
      _musicBg(std::move(musicBg)) {}

AppLoader::~AppLoader() = default;

void AppLoader::Start() {
    Guarded([this] { ApplicationLaunch(); });
}

void AppLoader::OnDestroy() {
    // The handlers capture this, so none may stay subscribed once the loader is gone.
    StopChain();
}

// ---- Launch ----

void AppLoader::ApplicationLaunch() {
    Log::Info("Application launch");
    _platform.SetScreenNeverSleeps(true);
    FormateNums::CreateNameList();
    PreInitialization();
}

void AppLoader::PreInitialization() {
    Log::Info("Pre initialization");
    engine::Scene& scene = GetScene();
    // First of all; after a sign-out's reload the new root finds the old one and removes itself.
    if (_templates.ads) {
        scene.Instantiate(_templates.ads);
    }
    _game = &scene.Instantiate<Game>(_templates.game, _templates.gameTransform).Initialize();
    _game->Lang().Initialize();
    scene.Instantiate(_templates.bgCanvas, _templates.uiTransform);
    // The loading screen covers the layers below it; popups open above it.
    if (_widgets.canvas != nullptr) {
        _widgets.canvas->SetAsLastSibling();
    }
    _popup = &scene.Instantiate<PopupCanvas>(_templates.popupCanvas, _templates.uiTransform)
                  .Initialize();
    // Checked before the offline switch, so it wins when both are set. Returning without a
    // subscription ends the chain here.
    if (_settings.profileInUse) {
        Log::Warning("The game is already running on this profile");
        _popup->Open<PopupAlreadyRunning>();
        return;
    }
    if (_settings.offline) {
        StartOffline();
        return;
    }
    ContactingServer();
}

// ---- Offline ----

void AppLoader::StartOffline() {
    Log::Info("Offline: no server, sign-in or cloud; the game is kept in memory");
    // The memory store answers at once: a new player, or the document a test started it with.
    _load = _game->DB().LoadEvent().Subscribe(
        [this](const FirestoreLoad& request) { Guarded([&] { OnOfflineLoad(request); }); });
    // Subscribing comes first because the answer can arrive inside this call; the other way round
    // it would be missed.
    _game->DB().Initialize(_game->Auth());
}

void AppLoader::OnOfflineLoad(const FirestoreLoad& request) {
    _load = {};
    // Has to precede Initialization, which dereferences _syncData.
    CreateSyncData();
    if (request.Exists()) {
        auto converted = request.ConvertTo();
        if (!converted) {
            // Caught by Guarded, so offline an unreadable document ends in the quit-only popup
            // instead of the offer to play on from its readable sections.
            throw std::runtime_error("Stored document unreadable: " + converted.Error().Describe());
        }
        Log::Info("Player found in memory");
        Initialization(converted.Value());
        return;
    }
    // An old local save stays where it is: nothing here would keep the migrated game.
    Log::Info("Create new player");
    Initialization(protocol::PlayerDocument{});
}

// ---- Server information ----

void AppLoader::ContactingServer() {
    Log::Info("Contacting to server");
    SliderUpdate(_game->Lang().GetLocalized("ContactingServer"));
    _game->Server().Initialize();
    _serverInfo = _game->Server().ServerInfoEvent().Subscribe(
        [this](EnumServerState state, const protocol::ServerInfo& info) {
            Guarded([&] { OnServerInfo(state, info); });
        });
}

void AppLoader::OnServerInfo(EnumServerState serverState, const protocol::ServerInfo& serverInfo) {
    Log::Info("Server response");
    // The subscription is kept on purpose: when the popup's retry brings another answer, it
    // arrives here again.
    if (serverState == EnumServerState::Error) {
        _popup->ServerConnectionError(_game->Lang().GetLocalized("ServerConnectionError"));
        return;
    }
    // Both checks return true for "go on". Maintenance is tested first and cuts the version check
    // short, so at most one of the two popups opens.
    if (!_settings.isDevelopClient &&
        !(IsEngineeringWorks(serverInfo.EngineeringWorks) &&
          IsCorrectVersion(serverInfo.GameVersion, serverInfo.ForceUpdate))) {
        return;
    }
    // Passed: a retry pressed on a popup left behind must not start the sign-in twice.
    _serverInfo = {};
    ContactingAuth();
}

// Read the result as "no maintenance in the way": it is true when the server reports none, and
// false once the popup has been opened.
bool AppLoader::IsEngineeringWorks(bool engineeringWorks) {
    Log::Info("Check engineering works on server");
    if (!engineeringWorks) {
        return true;
    }
    Log::Error("Engineering works on server");
    _popup->ServerConnectionError(_game->Lang().GetLocalized("EngineeringWorks"));
    return false;
}

// An unlisted version is stopped only when the update is forced. With version "1.4" and the list
// {"1.5"}, forceUpdate false logs a warning and returns true, while forceUpdate true opens the
// update popup and returns false.
bool AppLoader::IsCorrectVersion(const std::vector<std::string>& gameVersion, bool forceUpdate) {
    Log::Info("Check version app");
    const std::string& version = _game->Platform().App().version;
    if (std::find(gameVersion.begin(), gameVersion.end(), version) != gameVersion.end()) {
        return true;
    }
    Log::Warning("The game version is outdated. Please update the game");
    if (!forceUpdate) {
        return true;
    }
    _popup->UpdateGame(_game->Lang().GetLocalized("GameVersionOutdated"));
    return false;
}

// ---- Sign-in ----

void AppLoader::ContactingAuth() {
    Log::Info("Contacting to authorization");
    SliderUpdate(_game->Lang().GetLocalized("ContactingAuth"));
    _game->Auth().Initialize();
    _auth = _game->Auth().AuthEvent().Subscribe([this] { Guarded([this] { OnAuth(); }); });
    _signInStopped = _game->Auth().SignInStoppedEvent().Subscribe([this] { OnSignInStopped(); });
    if (_widgets.signInLine != nullptr) {
        // The labels get their text here because the language table belongs to the game root,
        // which the loader itself creates. A path that is not found is skipped.
        for (const auto& [path, key] :
             {std::pair{"Text", "SignInCanceled"}, std::pair{"QuitBtn/Label", "Quit"},
              std::pair{"SignInAgainBtn/Label", "SignIn"}}) {
            if (engine::Node* text = _widgets.signInLine->Find(path)) {
                text->AddComponent<LocalizedText>(_game->Lang(), key);
            }
        }
    }
    if (_widgets.signInAgain != nullptr) {
        _widgets.signInAgain->Bind([this] { SignInAgain(); });
    }
    if (_widgets.quit != nullptr) {
        _widgets.quit->Bind([this] { _platform.RequestQuit(); });
    }
}

// The chain stays subscribed and merely waits; only the line with the two buttons appears.
void AppLoader::OnSignInStopped() {
    if (_widgets.signInLine != nullptr) {
        _widgets.signInLine->SetActive(true);
    }
}

void AppLoader::SignInAgain() {
    if (_widgets.signInLine != nullptr) {
        _widgets.signInLine->SetActive(false);
    }
    // Both sign-in subscriptions are still in place, so the new attempt ends in OnAuth or back in
    // OnSignInStopped.
    _game->Auth().SignInAgain();
}

void AppLoader::OnAuth() {
    Log::Info("Auth response");
    // Once is enough: a later sign-in belongs to a new run.
    _auth = {};
    _signInStopped = {};
    if (_widgets.signInLine != nullptr) {
        _widgets.signInLine->SetActive(false);
    }
    // Waits until now because the e-mail is known only after the sign-in.
    _game->Server().SetInstallGameInfoRequest(_game->Auth().Email(),
                                              _game->Platform().App().identifier);
    ContactingFirestore();
}

// ---- The player's document ----

void AppLoader::ContactingFirestore() {
    Log::Info("Contacting to firestore");
    SliderUpdate(_game->Lang().GetLocalized("LoadFromFirestore"));
    // Kept apart from the stage so that a repeated read does not move the progress bar again.
    StartRead();
}

void AppLoader::StartRead() {
    // Assigning replaces the subscription of an earlier read. It is made before the store is
    // started, so an immediate answer is not lost.
    _load = _game->DB().LoadEvent().Subscribe(
        [this](const FirestoreLoad& request) { Guarded([&] { OnLoad(request); }); });
    _game->DB().Initialize(_game->Auth());
}

void AppLoader::OnLoad(const FirestoreLoad& request) {
    Log::Info("Firestore response");
    // One answer per read; trying again subscribes anew.
    _load = {};
    CreateSyncData();

    // A failed read, an answer without a result and a missing document are kept apart, and only
    // the last may start a new player. Taking a failure for a missing document would put an
    // existing player into an empty game, which later saves could write over the real one.
    if (request.IsFaulted()) {
        FailLoad(*request.error);
        return;
    }
    if (!request.HasResult()) {
        FailLoad("Load result is null");
        return;
    }
    if (request.Exists()) {
        Log::Info("Player found in firestore");
        auto converted = request.ConvertTo();
        if (!converted) {
            OfferReadableSections(*request.result, converted.Error());
            return;
        }
        StartPlayer(converted.Value());
        return;
    }
    Log::Info("Create new player");
    // On success LoadOldSave has already run the rest of the chain, so falling through would
    // initialize the game a second time.
    if (LoadOldSave()) {
        Log::Warning("Load old save");
        return;
    }
    Initialization(protocol::PlayerDocument{});
}

void AppLoader::StartPlayer(const protocol::PlayerDocument& document) {
    // Tested before anything is applied to the game. Documents rebuilt from readable sections pass
    // through here too, so damage elsewhere in a document does not lift a readable ban.
    if (document.System.Ban) {
        // Stopped for good, but the player can still leave.
        OpenFailure(_game->Lang().GetLocalized("Banned"), "", nullptr);
        return;
    }
    Initialization(document);
}

void AppLoader::OfferReadableSections(const nlohmann::json& stored,
                                      const protocol::ProtocolError& failure) {
    Log::Error("Stored document unreadable: " + failure.Describe());
    // Yields a document in which each unreadable section is left at its default, along with the
    // list of those sections for the log.
    protocol::ReadableSections readable = protocol::DecodeReadableSections(stored);
    for (const protocol::ProtocolError& section : readable.Unreadable) {
        Log::Warning("Starts at its default: " + section.Describe());
    }
    // The popup's action owns its copy of the document, since the stored JSON is only borrowed for
    // this call and the player may press much later.
    OpenFailure(_game->Lang().GetLocalized("DocumentDamaged"), "KeepPlaying",
                [this, document = std::move(readable.Document)] {
                    CloseFailures();
                    Guarded([&] { StartPlayer(document); });
                });
}

void AppLoader::CreateSyncData() {
    // Once: a read tried again hands its document to the same object.
    if (_syncData != nullptr) {
        return;
    }
    // The holder sits on the game root's node, so the data outlives the loader, whose own node
    // PostLoad destroys.
    _syncData = &_game->GetNode().AddComponent<SyncDataHolder>().Data();
    _game->Sync().Initialize(_game->DB(), _game->Auth(), *_syncData);
}

// Returns false, with nothing changed, when there is no old save to migrate. True means the game
// has already been started from it.
bool AppLoader::LoadOldSave() {
    const auto migrated = deepvein::LoadOldSave::Migrate(_prefs);
    if (!migrated) {
        return false;
    }
    Initialization(*migrated);
    _game->GetNode().AddComponent<OldSaveCleanup>().Initialize(_game->DB(), _prefs);
    return true;
}

// ---- Into the game ----

void AppLoader::Initialization(const protocol::PlayerDocument& syncData) {
    Log::Info("Initialization");
    SliderUpdate("LoadGame");
    // The features' PostInitialize comes afterwards and so finds the player's values in place, not
    // the defaults.
    DocumentHandover::Apply(syncData, *_game, *_syncData);
    PostInitialization();
}

void AppLoader::PostInitialization() {
    Log::Info("Post initialization");
    _game->Features().PostInitialize(*_game);
    // Follows both the handover and the features' own set-up; announced earlier, a save could
    // catch a half-loaded game.
    _game->Sync().SaveAvailable();
    LoadScene();
}

void AppLoader::LoadScene() {
    Log::Info("Load scene");
    SliderUpdate("LoadScene");
    _game->Sound().PlayMusic(_musicBg, 1.0f);
    GameCanvas& screen =
        GetScene().Instantiate<GameCanvas>(_templates.gameCanvas, _templates.uiTransform);
    // The screen is set up before the features get it to show themselves on.
    screen.Initialize();
    _game->Features().ShowScreen(*_game, screen);
    // The popup layer stays above the main screen.
    _popup->GetNode().SetAsLastSibling();
    _popup->OfflineEarnings();
    PostLoad();
}

void AppLoader::PostLoad() {
    Log::Info("Application started");
    if (_widgets.canvas != nullptr) {
        _widgets.canvas->Destroy();
    }
    // The loader removes itself as the last step of the chain; OnDestroy then drops any
    // subscription still held.
    GetNode().Destroy();
}

void AppLoader::SliderUpdate(const std::string& description) {
    if (_widgets.slider != nullptr) {
        // Adds to the current value instead of setting a stage's position. With the default 0.2
        // the five online stages add up to 1.0, while offline only the last two run and add 0.4.
        _widgets.slider->SetValue(_widgets.slider->Value() + _settings.updateValue);
    }
    if (_widgets.description != nullptr) {
        _widgets.description->SetValue(description);
    }
}

// ---- Failures ----

template <class F>
void AppLoader::Guarded(F&& stage) {
    // Event handlers need their own guard because they run after Start has returned. When an
    // answer arrives synchronously the guards nest: the innermost one handles the failure and the
    // outer ones see a normal return. Only std::exception and its descendants are caught.
    try {
        stage();
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        FailClosing();
    }
}

void AppLoader::FailLoad(const std::string& message) {
    Log::Error(message);
    // Two popups are opened, the specific reason first and the general error over it. Either one's
    // "TryAgain" leads to ReadAgain, which closes both.
    OpenFailure(message, "TryAgain", [this] { ReadAgain(); });
    Log::Critical("Unknown error");
    OpenFailure(_game->Lang().GetLocalized("UnknownError"), "TryAgain", [this] { ReadAgain(); });
}

void AppLoader::ReadAgain() {
    CloseFailures();
    Log::Info("Contacting to firestore again");
    // Called from a popup button, outside any stage's guard, so it brings its own.
    Guarded([this] { StartRead(); });
}

void AppLoader::FailClosing() {
    // Comes first, so an answer still on its way cannot carry on behind the error popup.
    StopChain();
    Log::Critical("Unknown error");
    // A failure before the popup layer exists can only be logged.
    if (_popup != nullptr) {
        OpenFailure(_game->Lang().GetLocalized("UnknownError"), "", nullptr);
    }
}

void AppLoader::OpenFailure(std::string description, std::string actionKey,
                            std::function<void()> action) {
    PopupStartFailure& popup = _popup->Open<PopupStartFailure>();
    popup.Initialize(std::move(description), std::move(actionKey), std::move(action),
                     [this] { _platform.RequestQuit(); });
    // Remembered so that a way on, chosen in one popup, can close the others as well.
    _failures.emplace_back(popup);
}

void AppLoader::CloseFailures() {
    for (const engine::Ref<PopupStartFailure>& popup : _failures) {
        // A popup may have gone in the meantime, which leaves its Ref empty.
        if (popup) {
            popup->ClosePopup(true);
        }
    }
    _failures.clear();
}

// Emptying a subscription that is already empty changes nothing, so this can be called at any
// stage and more than once.
void AppLoader::StopChain() {
    _serverInfo = {};
    _auth = {};
    _signInStopped = {};
    _load = {};
}

}  // namespace deepvein
