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
#include "framework/format/FormateNums.h"
#include "framework/localization/Localization.h"
#include "framework/log/Log.h"
#include "framework/server/Server.h"
#include "framework/sound/Sound.h"
#include "game/audio/GameSounds.h"
#include "game/core/AppLoader.h"
#include "game/core/Game.h"
#include "game/core/LoaderCanvas.h"
#include "game/core/OnlineServices.h"
#include "game/popups/PopupCanvas.h"
#include "game/popups/PopupFactory.h"
#include "game/resources/Gem.h"
#include "game/resources/Gold.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

engine::Template GameTemplate(engine::Scene& scene, GameServices services) {
    return [&scene, services] {
        auto root = std::make_unique<engine::Node>("Game");
        GameMembers members;
        members.platform = &services.platform;
        members.lang = &root->AddComponent<Localization>(
            services.prefs, services.assets, services.platform.DeviceLanguage(),
            LocalizationSettings::FromAssets(services.assets));
        members.sound =
            &root->AddComponent<Sound>(services.prefs, scene.GetEngine().Audio().Mixer());
        if (OnlineServices* online = services.online) {
            members.server = &root->AddComponent<Server>(online->web, online->identity,
                                                         ServerSettings{online->address.WebApi()});
            members.auth = &root->AddComponent<FirebaseAuthificator>(
                online->identity, online->picker, services.platform, online->auth);
            members.db = &root->AddComponent<FirebaseFirestoreDB>(online->web, online->address,
                                                                  online->saves);
            members.sync = &root->AddComponent<FirebaseSync>();
        }
        members.gold =
            &root->AddComponent<Gold>("icons/gold.svg", services.sounds.Get(GameClip::kReward));
        members.gem =
            &root->AddComponent<Gem>("icons/gem.svg", services.sounds.Get(GameClip::kReward));
        root->AddComponent<Game>(members);
        return root;
    };
}

// The mine the screen sits in: a dark rock wall lit from the middle.
std::unique_ptr<engine::Node> BgCanvasTemplate() {
    auto root = std::make_unique<engine::Node>("BgCanvas");
    root->GetTransform().size = engine::kCanvasSize;
    ui::Panel(*root, Theme::kMineDark, 0.0f).SetRaycastTarget(false);
    ui::Icon(*root, "Wall", "icons/mine-wall.svg",
             {0, 0, engine::kCanvasSize.x, engine::kCanvasSize.y});
    return root;
}

// Online, the loader runs the start-up: the loading screen stays until the player's document
// has been read and handed over.
void BuildWithLoader(engine::Scene& scene, GameServices services) {
    const UiClips clips{services.sounds.Get(GameClip::kClick),
                        services.sounds.Get(GameClip::kClose)};
    AppLoaderTemplates templates;
    templates.game = GameTemplate(scene, services);
    templates.bgCanvas = BgCanvasTemplate;
    templates.popupCanvas = [clips] {
        return PopupCanvas::Template(PopupTemplates::Standard(clips));
    };
    templates.gameCanvas = [clips] { return GameCanvas::Template(clips); };
    engine::Node& loaderCanvas = scene.Instantiate(LoaderCanvas::Template);
    scene.CreateRoot("AppLoader")
        .AddComponent<AppLoader>(std::move(templates), LoaderCanvas::Widgets(loaderCanvas),
                                 services.online->loader, services.prefs, services.platform,
                                 services.sounds.Get(GameClip::kMusic));
}

}  // namespace

void GameScene::Build(engine::Scene& scene, GameServices services) {
    if (services.online != nullptr) {
        BuildWithLoader(scene, services);
        return;
    }
    Log::Info("Pre initialization");
    FormateNums::CreateNameList();
    Game& game = scene.Instantiate<Game>(GameTemplate(scene, services)).Initialize();
    game.Lang().Initialize();

    const UiClips clips{services.sounds.Get(GameClip::kClick),
                        services.sounds.Get(GameClip::kClose)};
    scene.Instantiate(BgCanvasTemplate);
    PopupFactory& popup = scene
                              .Instantiate<PopupCanvas>([clips] {
                                  return PopupCanvas::Template(PopupTemplates::Standard(clips));
                              })
                              .Initialize();

    // A new player until the saved game is read at start-up.
    game.Gold().Initialize(BigDoubleStruct{});
    game.Gem().Initialize(0);
    game.Gold().PostInitialize();
    game.Gem().PostInitialize();

    Log::Info("Load scene");
    game.Sound().PlayMusic(services.sounds.Get(GameClip::kMusic), 1.0f);
    scene.Instantiate<GameCanvas>([clips] { return GameCanvas::Template(clips); }).Initialize();
    // The popup layer stays above the main screen.
    popup.GetNode().SetAsLastSibling();
    Log::Info("Application started");
}

}  // namespace deepvein
