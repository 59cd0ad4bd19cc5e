/*
 * Assembles the templates the start-up loader builds the game from, then puts the loader and its
 * canvas in the scene. Build makes no game root itself: it hands AppLoader functions that create
 * the ads root, the game root, the background, the popups and the main screen when called. What
 * those functions need is captured by value, except the scene, which the game root's template
 * holds by reference.
 */
#include "game/core/GameScene.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/assets/TextAssets.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "framework/auth/FirebaseAuthificator.h"
#include "framework/auth/IdentityClient.h"
#include "framework/cloud/FirebaseFirestoreDB.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/localization/Localization.h"
#include "framework/server/Server.h"
#include "framework/sound/Sound.h"
#include "game/ads/AdsRoot.h"
#include "game/ads/CASAd.h"
#include "game/ads/CASBannerAd.h"
#include "game/audio/GameSounds.h"
#include "game/core/AppLoader.h"
#include "game/core/Game.h"
#include "game/core/LoaderCanvas.h"
#include "game/core/LocalClock.h"
#include "game/core/MemoryDocumentStore.h"
#include "game/core/OfflineIdentity.h"
#include "game/core/OnlineServices.h"
#include "game/core/PopupAlreadyRunning.h"
#include "game/popups/PopupCanvas.h"
#include "game/popups/PopupTemplates.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

// The services every run has: against the backend, or their local stand-ins offline.
void AddServices(engine::Node& root, const GameServices& services, GameMembers& members) {
    // The presence of online services picks the whole set, so server, identity and store are never
    // mixed between the two kinds. Both branches fill the same three interface pointers, and later
    // code need not know which ran.
    if (OnlineServices* online = services.online) {
        members.server = &root.AddComponent<Server>(online->web, online->identity,
                                                    ServerSettings{online->address.WebApi()});
        members.auth = &root.AddComponent<FirebaseAuthificator>(online->identity, online->picker,
                                                                services.platform, online->auth);
        members.db =
            &root.AddComponent<FirebaseFirestoreDB>(online->web, online->address, online->saves);
    } else {
        members.server = &root.AddComponent<LocalClock>();
        members.auth = &root.AddComponent<OfflineIdentity>();
        members.db = &root.AddComponent<MemoryDocumentStore>(services.offlineDocument);
    }
    members.sync = &root.AddComponent<FirebaseSync>(services.saves);
}

}  // namespace

engine::Template GameScene::GameRoot(engine::Scene& scene, GameServices services) {
    // The scene is captured by reference and must outlive the template. The node and the members
    // are made inside, so each call yields a separate root with its own components.
    return [&scene, services] {
        auto root = std::make_unique<engine::Node>("Game");
        GameMembers members;
        members.platform = &services.platform;
        members.lang = &root->AddComponent<Localization>(
            services.prefs, services.assets, services.platform.DeviceLanguage(),
            LocalizationSettings::FromAssets(services.assets));
        members.sound =
            &root->AddComponent<Sound>(services.prefs, scene.GetEngine().Audio().Mixer());
        AddServices(*root, services, members);
        // These hooks run before this node has its Game component, so a feature has to build its
        // parts from FeatureServices alone.
        services.features.AddComponents(FeatureServices{*root, services.assets, services.sounds,
                                                        services.platform, services.prefs,
                                                        services.reminders, services.developer});
        // Game copies the members when constructed, so it is added after every pointer is filled;
        // one set later would never reach it.
        root->AddComponent<Game>(members, services.features);
        return root;
    };
}

namespace {

// The mine the screen sits in: a dark rock wall lit from the middle.
std::unique_ptr<engine::Node> BgCanvasTemplate() {
    auto root = std::make_unique<engine::Node>("BgCanvas");
    root->GetTransform().size = engine::kCanvasSize;
    ui::Panel(*root, Theme::kMineDark, 0.0f).SetRaycastTarget(false);
    ui::Icon(*root, "Wall", "icons/mine-wall.svg");
    return root;
}

AppLoaderSettings LoaderSettings(const GameServices& services) {
    // Offline, the loader starts from default settings and takes over only the profile flag;
    // online, its settings are used whole as the services carry them.
    if (services.online == nullptr) {
        AppLoaderSettings offline;
        offline.offline = true;
        offline.profileInUse = services.profileInUse;
        return offline;
    }
    return services.online->loader;
}

}  // namespace

void GameScene::Build(engine::Scene& scene, GameServices services) {
    const UiClips clips{services.sounds.Get(GameClip::kClick),
                        services.sounds.Get(GameClip::kClose)};
    // Copied out because the lambdas below run after this function's parameters are gone.
    const FeatureSet features = services.features;
    AppLoaderTemplates templates;
    templates.ads = [ads = services.ads] { return AdsRoot::Template(ads); };
    templates.game = GameRoot(scene, services);
    templates.bgCanvas = BgCanvasTemplate;
    // The popup set is built anew on each call, since it is moved into the canvas template and
    // could not be used twice.
    templates.popupCanvas = [clips, features] {
        PopupTemplates popups = PopupTemplates::Standard(clips);
        popups.Add<PopupAlreadyRunning>();
        features.AddPopups(popups);
        return PopupCanvas::Template(std::move(popups));
    };
    templates.gameCanvas = [clips, features] {
        // The banner's strip keeps its own room under the screen.
        const CASAd* ads = CASAd::Instance();
        const float bannerRoom =
            ads != nullptr && ads->BannerAd() != nullptr ? ads->BannerAd()->Room() : 0.0f;
        auto canvas = GameCanvas::Template(clips, bannerRoom);
        // Panels are filled before the canvas is handed over, so their content is already there
        // when the screen is initialized.
        features.FillPanels(*canvas, clips);
        return canvas;
    };
    // Instantiated ahead of the loader, whose widgets are taken from this canvas.
    engine::Node& loaderCanvas = scene.Instantiate(LoaderCanvas::Template);
    scene.CreateRoot("AppLoader")
        .AddComponent<AppLoader>(std::move(templates), LoaderCanvas::Widgets(loaderCanvas),
                                 LoaderSettings(services), services.prefs, services.platform,
                                 services.sounds.Get(GameClip::kMusic));
}

}  // namespace deepvein
