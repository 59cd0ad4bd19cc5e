#include "game/ores/OreFeature.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/TextAssets.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/driver/DriverError.h"
#include "engine/input/TapArea.h"
#include "engine/scene/Node.h"
#include "framework/click/AntiCheat.h"
#include "framework/click/PointerClick.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/core/Game.h"
#include "game/ores/EnumAnimation.h"
#include "game/ores/Ore.h"
#include "game/ores/OreAssets.h"
#include "game/ores/ShineRotator.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

constexpr float kTapImgSide = 56.0f;

// Builds the ore's parts on the main screen's "Ore" block.
void BuildOre(Game& game, GameCanvas& screen) {
    engine::Node* ore = screen.GetNode().Find("Ore");
    if (ore == nullptr) {
        ProgrammerError("the main screen has no Ore");
    }
    const OreAssets& assets = game.Get<OreAssets>();
    if (engine::Node* glow = screen.GetNode().Find("OreGlow")) {
        glow->AddComponent<ShineRotator>(assets.Settings().ShineSpeed);
    }
    ore->AddComponent<engine::TapArea>();
    ore->AddComponent<PointerClick>();
    auto& animation = ore->AddComponent<engine::AnimationPlayer>();
    animation.AddClip(engine::clips::PressPulse(std::string(ToString(EnumAnimation::OrePress)),
                                                0.12f, 0.92f));
    const float side = ore->GetTransform().size.x;
    engine::Node& tapImg = ui::Icon(*ore, "TapImg", "icons/plus.svg",
                                    {side - kTapImgSide, 0, kTapImgSide, kTapImgSide})
                               .GetNode();
    tapImg.SetActive(false);
    ore->AddComponent<Ore>(Ore::Parts{&animation, &tapImg, assets.Mined()}, assets.Settings());
}

// Presses the ore `count` times at its centre, as a finger would.
nlohmann::json Tap(const nlohmann::json& request) {
    PointerClick* pointer = PointerClick::Instance();
    if (pointer == nullptr) {
        throw engine::DriverError("tap: the ore is not on screen");
    }
    const int count = request.contains("count")
                          ? static_cast<int>(engine::CommandRegistry::Number(request, "count"))
                          : 1;
    const engine::Vec2 centre = pointer->GetNode().WorldRect().Center();
    for (int i = 0; i < count; ++i) {
        pointer->OnPointerClick(centre);
    }
    return nlohmann::json::object();
}

}  // namespace

Feature OreFeature() {
    Feature feature;
    feature.name = "Ore";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<AntiCheat>();
        services.root.AddComponent<OreAssets>(
            engine::ReadJsonRecord<OreSettings>(services.assets.Load("data/ore.json")),
            services.sounds.Get(GameClip::kTap));
    };
    feature.screen = [](Game& game, GameCanvas& screen) { BuildOre(game, screen); };
    feature.commands = [](engine::CommandRegistry& commands) {
        commands.Register("tap", "press the ore `count` times (default 1) at its centre", Tap);
    };
    return feature;
}

}  // namespace deepvein
