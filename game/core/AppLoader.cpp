/*
 * Drives the launch as a chain of stages: build the game and its canvases, ask the server, sign
 * in, load the player's document, apply it and open the main screen. The server, sign-in and load
 * stages each end by subscribing to an event whose handler starts the next stage. Start and those
 * three handlers run inside Guarded, which turns an exception into a stopped chain and an error
 * popup. On success the loader destroys its own node.
 */
#include "game/core/AppLoader.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/auth/FirebaseAuthificator.h"
#include "framework/cloud/FirebaseFirestoreDB.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/cloud/FirestoreLoad.h"
#include "framework/format/FormateNums.h"
#include "framework/localization/Localization.h"
#include "framework/log/Log.h"
#include "framework/server/Server.h"
#include "framework/sound/Sound.h"
#include "game/core/DocumentHandover.h"
#include "game/core/Game.h"
#include "game/core/LoadOldSave.h"
#include "game/core/OldSaveCleanup.h"
#include "game/core/SaveConflictWatcher.h"
#include "game/core/SyncDataHolder.h"
#include "game/popups/PopupCanvas.h"
#include "game/popups/PopupFactory.h"
#include "game/resources/Gem.h"
#include "game/resources/Gold.h"
#include "game/ui/GameCanvas.h"
#include "protocol/ServerInfo.h"

namespace deepvein {

AppLoader::AppLoader(AppLoaderTemplates templates, LoaderWidgets widgets,
                     AppLoaderSettings settings, engine::Preferences& prefs,
                     engine::Platform& platform, std::shared_ptr<const engine::AudioClip> musicBg)
    : templates_(std::move(templates)),
      widgets_(widgets),
      settings_(settings),
      prefs_(prefs),
      platform_(platform),
      musicBg_(std::move(musicBg)) {}

AppLoader::~AppLoader() = default;

void AppLoader::Start() {
    Guarded([this] { ApplicationLaunch(); });
}

void AppLoader::OnDestroy() {
    // The callbacks capture this, so the subscriptions are dropped before a later event could
    // reach a destroyed loader.
    StopChain();
}

// ---- Launch ----

void AppLoader::ApplicationLaunch() {
    Log::Info("Application launch");
    platform_.SetScreenNeverSleeps(true);
    FormateNums::CreateNameList();
    PreInitialization();
}

void AppLoader::PreInitialization() {
    Log::Info("Pre initialization");
    engine::Scene& scene = GetScene();
    game_ = &scene.Instantiate<Game>(templates_.game, templates_.gameTransform).Initialize();
    game_->Lang().Initialize();
    scene.Instantiate(templates_.bgCanvas, templates_.uiTransform);
    // The loading screen covers the layers below it; popups open above it.
    if (widgets_.canvas != nullptr) {
        widgets_.canvas->SetAsLastSibling();
    }
    // popup_ is set before the server is contacted because OnServerInfo reports its refusals
    // through it. A failure before this point has no popup to use, which is why FailClosing tests
    // for null.
    popup_ = &scene.Instantiate<PopupCanvas>(templates_.popupCanvas, templates_.uiTransform)
                  .Initialize();
    ContactingServer();
}

// ---- Server information ----

void AppLoader::ContactingServer() {
    Log::Info("Contacting to server");
    SliderUpdate(game_->Lang().GetLocalized("ContactingServer"));
    game_->Server().Initialize();
    serverInfo_ = game_->Server().ServerInfoEvent().Subscribe(
        [this](EnumServerState state, const protocol::ServerInfo& info) {
            Guarded([&] { OnServerInfo(state, info); });
        });
}

void AppLoader::OnServerInfo(EnumServerState serverState, const protocol::ServerInfo& serverInfo) {
    Log::Info("Server response");
    if (serverState == EnumServerState::Error) {
        popup_->ServerConnectionError(game_->Lang().GetLocalized("ServerConnectionError"));
        return;
    }
    // A development client skips both checks. Otherwise both must return true, and && stops at the
    // first refusal, so engineering works are reported without an update popup as well.
    if (!settings_.isDevelopClient &&
        !(IsEngineeringWorks(serverInfo.EngineeringWorks) &&
          IsCorrectVersion(serverInfo.GameVersion, serverInfo.ForceUpdate))) {
        return;
    }
    // Passed: a retry pressed on a popup left behind must not start the sign-in twice.
    serverInfo_ = {};
    ContactingAuth();
}

// Returns true when the launch may go on, which is when no works are running; a set flag opens the
// popup and returns false.
bool AppLoader::IsEngineeringWorks(bool engineeringWorks) {
    Log::Info("Check engineering works on server");
    if (!engineeringWorks) {
        return true;
    }
    Log::Error("Engineering works on server");
    popup_->ServerConnectionError(game_->Lang().GetLocalized("EngineeringWorks"));
    return false;
}

// An exact string match with a listed entry passes. An unlisted version also passes, with a
// warning, unless forceUpdate is set; then the update popup opens and the launch stops.
bool AppLoader::IsCorrectVersion(const std::vector<std::string>& gameVersion, bool forceUpdate) {
    Log::Info("Check version app");
    const std::string& version = game_->Platform().App().version;
    if (std::find(gameVersion.begin(), gameVersion.end(), version) != gameVersion.end()) {
        return true;
    }
    Log::Warning("The game version is outdated. Please update the game");
    if (!forceUpdate) {
        return true;
    }
    popup_->UpdateGame(game_->Lang().GetLocalized("GameVersionOutdated"));
    return false;
}

// ---- Sign-in ----

void AppLoader::ContactingAuth() {
    Log::Info("Contacting to authorization");
    SliderUpdate(game_->Lang().GetLocalized("ContactingAuth"));
    game_->Auth().Initialize();
    auth_ = game_->Auth().AuthEvent().Subscribe([this] { Guarded([this] { OnAuth(); }); });
}

void AppLoader::OnAuth() {
    Log::Info("Auth response");
    // Once is enough: a later sign-in belongs to a new run.
    auth_ = {};
    game_->Server().SetInstallGameInfoRequest(game_->Auth().Email(),
                                              game_->Platform().App().identifier);
    ContactingFirestore();
}

// ---- The player's document ----

void AppLoader::ContactingFirestore() {
    Log::Info("Contacting to firestore");
    SliderUpdate(game_->Lang().GetLocalized("LoadFromFirestore"));
    game_->DB().Initialize(game_->Auth());
    load_ = game_->DB().LoadEvent().Subscribe(
        [this](const FirestoreLoad& request) { Guarded([&] { OnLoad(request); }); });
}

void AppLoader::OnLoad(const FirestoreLoad& request) {
    Log::Info("Firestore response");
    load_ = {};
    // The sync data lives in a component on the game's node, so it does not go with the loader's
    // node in PostLoad. It must be set before Initialization, which dereferences syncData_.
    syncData_ = &game_->GetNode().AddComponent<SyncDataHolder>().Data();
    game_->Sync().Initialize(game_->DB(), game_->Auth(), *syncData_);

    // A failed load and a missing result are sorted out before Exists() is asked. Taken for a new
    // player, either would start the game from an empty document.
    if (request.IsFaulted()) {
        FailWithError(*request.error);
        return;
    }
    if (!request.HasResult()) {
        FailWithError("Load result is null");
        return;
    }
    if (request.Exists()) {
        Log::Info("Player found in firestore");
        auto converted = request.ConvertTo();
        if (!converted) {
            // The throw reaches the Guarded call around OnLoad, so an unreadable document stops
            // the launch instead of being replaced by a fresh player.
            throw std::runtime_error("Stored document unreadable: " + converted.Error().Describe());
        }
        if (converted.Value().System.Ban) {
            popup_->Error(game_->Lang().GetLocalized("Banned"));
            return;
        }
        Initialization(converted.Value());
        return;
    }
    Log::Info("Create new player");
    // On true, LoadOldSave has already run Initialization with the migrated data; falling through
    // would apply an empty document over it.
    if (LoadOldSave()) {
        Log::Warning("Load old save");
        return;
    }
    Initialization(protocol::PlayerDocument{});
}

bool AppLoader::LoadOldSave() {
    // The namespace is spelled out because this member function hides the type of the same name.
    const auto migrated = deepvein::LoadOldSave::Migrate(prefs_);
    if (!migrated) {
        return false;
    }
    Initialization(*migrated);
    game_->GetNode().AddComponent<OldSaveCleanup>().Initialize(game_->DB(), prefs_);
    return true;
}

// ---- Into the game ----

void AppLoader::Initialization(const protocol::PlayerDocument& syncData) {
    Log::Info("Initialization");
    SliderUpdate("LoadGame");
    DocumentHandover::Apply(syncData, *game_, *syncData_);
    PostInitialization();
}

void AppLoader::PostInitialization() {
    Log::Info("Post initialization");
    game_->Gold().PostInitialize();
    game_->Gem().PostInitialize();
    game_->GetNode().AddComponent<SaveConflictWatcher>().Initialize(game_->DB());
    game_->Sync().SaveAvailable();
    LoadScene();
}

void AppLoader::LoadScene() {
    Log::Info("Load scene");
    SliderUpdate("LoadScene");
    game_->Sound().PlayMusic(musicBg_, 1.0f);
    GetScene().Instantiate<GameCanvas>(templates_.gameCanvas, templates_.uiTransform).Initialize();
    // The popup layer stays above the main screen.
    popup_->GetNode().SetAsLastSibling();
    popup_->OfflineEarnings();
    PostLoad();
}

void AppLoader::PostLoad() {
    Log::Info("Application started");
    // The loading canvas goes only after the main screen has been built, so it stays up during
    // that work. Without a canvas, just the loader's node is destroyed.
    if (widgets_.canvas != nullptr) {
        widgets_.canvas->Destroy();
    }
    GetNode().Destroy();
}

void AppLoader::SliderUpdate(const std::string& description) {
    // Progress is additive: a full launch makes five calls, so an updateValue of 0.2 moves a
    // slider that starts at 0 to 1.
    if (widgets_.slider != nullptr) {
        widgets_.slider->SetValue(widgets_.slider->Value() + settings_.updateValue);
    }
    if (widgets_.description != nullptr) {
        widgets_.description->SetValue(description);
    }
}

// ---- Failures ----

template <class F>
void AppLoader::Guarded(F&& stage) {
    // Event handlers pass through here so that a stage's exception does not escape into the code
    // raising the event. Only std::exception and types derived from it are caught.
    try {
        stage();
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        FailClosing();
    }
}

void AppLoader::FailWithError(const std::string& message) {
    Log::Error(message);
    popup_->Error(message);
    FailClosing();
}

void AppLoader::FailClosing() {
    StopChain();
    Log::Critical("Unknown error");
    if (popup_ != nullptr) {
        popup_->Error("Unknown error");
    }
}

void AppLoader::StopChain() {
    serverInfo_ = {};
    auth_ = {};
    load_ = {};
}

}  // namespace deepvein
