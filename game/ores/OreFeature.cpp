/*
 * Wires the ore into the game in two steps. The components step puts the click tool and the loaded
 * settings and sound on the game root; the screen step later reads them back and builds the ore on
 * nodes the main screen already has. The steps depend on that order, because BuildOre gets
 * OreAssets from the root. The Ore and CatchArea nodes are required, while the glow may be absent.
 */
#include "game/ores/OreFeature.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/assets/TextAssets.h"
#include "engine/input/TapArea.h"
#include "engine/scene/Node.h"
#include "framework/click/AntiCheat.h"
#include "framework/click/PointerClick.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/Game.h"
#include "game/core/MultiplierSources.h"
#include "game/core/OreTaps.h"
#include "game/core/ScreenPlaces.h"
#include "game/kit/UiKit.h"
#include "game/ores/EnumAnimation.h"
#include "game/ores/Ore.h"
#include "game/ores/OreAssets.h"
#include "game/ores/ShineRotator.h"
#include "game/ores/TapMultiplierBar.h"

namespace deepvein {
namespace {

constexpr float kTapImgSide = 56.0f;

// Builds the ore's parts on the main screen's "Ore" block.
void BuildOre(Game& game, IScreenPlaces& screen) {
    engine::Node* ore = screen.ScreenNode().Find("Ore");
    if (ore == nullptr) {
        ProgrammerError("the main screen has no Ore");
    }
    const OreAssets& assets = game.Get<OreAssets>();
    if (engine::Node* glow = screen.ScreenNode().Find("OreGlow")) {
        glow->AddComponent<ShineRotator>(assets.Settings().ShineSpeed);
    }
    ore->AddComponent<engine::TapArea>();
    // Comes before the Ore component, whose Awake asks for PointerClick::Instance().
    ore->AddComponent<PointerClick>();
    engine::Node* catchNode = screen.ScreenNode().Find("CatchArea");
    if (catchNode == nullptr) {
        ProgrammerError("the main screen has no CatchArea");
    }
    auto& catchArea = catchNode->AddComponent<engine::TapArea>();
    auto& animation = ore->AddComponent<engine::AnimationPlayer>();
    // Registered under the same ToString text that Ore::OnClick plays it by.
    animation.AddClip(
        engine::clips::PressPulse(std::string(ToString(EnumAnimation::OrePress)), 0.12f, 0.92f));
    const float side = ore->GetTransform().size.x;
    // The top right corner of the ore: on a side of 300 the icon starts at x 244.
    engine::Node& tapImg =
        ui::Icon(ui::Box(*ore, {side - kTapImgSide, 0, kTapImgSide, kTapImgSide}), "TapImg",
                 "icons/plus.svg")
            .GetNode();
    // Hidden until an extra tap or running auto taps show it.
    tapImg.SetActive(false);
    Ore::Sources sources;
    const auto& offered = game.Get<MultiplierSources>();
    // Either source may be null, which Ore takes as one that never runs.
    sources.walkieTalkie = offered.Find(EnumMultiplier::WalkieTalkie);
    sources.autoTaps = offered.Find(EnumMultiplier::AutoTaps);
    auto& component = ore->AddComponent<Ore>(
        Ore::Parts{&animation, &tapImg, &catchArea, assets.Mined()}, assets.Settings(), sources);
    OreTaps& taps = OreTaps::Of(game.GetNode());
    // The enumeration's values serve as indexes from 0 to kTapCounters - 1, and each counter is
    // relayed from its own event of the ore.
    for (std::size_t counter = 0; counter < kTapCounters; ++counter) {
        const auto tapCounter = static_cast<EnumTapCounter>(counter);
        taps.Relay(tapCounter, component.TapEvent(tapCounter));
    }
    TapMultiplierBar::Template(*ore, assets.Settings().MultiplierBar);
}

}  // namespace

Feature OreFeature() {
    Feature feature;
    feature.name = "Ore";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<AntiCheat>(services.developer);
        services.root.AddComponent<OreAssets>(
            LoadCatalogue<OreSettings>(services.assets, "data/ore.json"),
            services.sounds.Get(GameClip::kTap));
    };
    feature.screen = [](Game& game, IScreenPlaces& screen) { BuildOre(game, screen); };
    return feature;
}

}  // namespace deepvein
