#include "bench/game/balance/BalanceSim.h"

#include <fmt/format.h>

#include <memory>

#include "app/features/GameFeatures.h"
#include "engine/ads/SimulatedAdSdk.h"
#include "engine/app/Engine.h"
#include "engine/assets/TextAssets.h"
#include "engine/core/Random.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/interfaces/IReward.h"
#include "framework/sound/Sound.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/ads/CASAd.h"
#include "game/audio/GameSounds.h"
#include "game/boosts/BoostFactory.h"
#include "game/boosts/BoostItem.h"
#include "game/boosts/PopupBoost.h"
#include "game/boosts/RewardedBoostBtn.h"
#include "game/boosts/tapbonus/TapBonus.h"
#include "game/core/Game.h"
#include "game/core/GameEngineSettings.h"
#include "game/core/Gold.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/miners/MinersFactory.h"
#include "game/ores/Ore.h"
#include "game/ores/OreCollider.h"
#include "game/popups/PopupBase.h"
#include "game/popups/PopupFactory.h"
#include "game/production/Production.h"
#include "game/production/ProductionFactory.h"
#include "game/quests/Quest.h"
#include "game/screen/GameCanvas.h"
#include "game/startup/GameScene.h"
#include "game/tools/pickaxes/PickaxeFactory.h"

namespace deepvein::balance {
namespace {

constexpr int kTicksPerTap = 10;  // five taps a second
constexpr int kTapsPerMinute = 300;
constexpr int kTicksPerFrame = 50;
constexpr double kTick = 0.02;
constexpr int kStartFrames = 3;

// What a purchase grants, through the same payment as the buy buttons.
class Grant : public IReward {
public:
    explicit Grant(std::function<void()> grant) : _grant(std::move(grant)) {}
    void Reward(bool /*isSound*/) override { _grant(); }
    void Invalid() override {}

private:
    std::function<void()> _grant;
};

// The player, playing on the game's fixed tick like any of its components.
class Player : public engine::Component {
public:
    Player(engine::Scene& scene, Game& game, Result& result)
        : _scene(scene),
          _gold(game.Get<Gold>()),
          _pickaxe(game.Get<PickaxeFactory>().Pickaxe()),
          _miners(game.Get<MinersFactory>()),
          _boosts(game.Get<BoostFactory>()),
          _equipment(game.Get<EquipmentFactory>()),
          _production(game.Get<ProductionFactory>()),
          _quest(game.Get<Quest>()),
          _result(result) {
        _result.unlockSeconds.assign(_miners.Miners().size(), -1.0);
        _canvas = _scene.Find("GameCanvas")->GetComponent<GameCanvas>();
        _ore = _scene.Find("GameCanvas/Ore")->GetComponent<Ore>();
        _catches = _gold.CatchEvent().Subscribe([this] { ++_result.bonusesCaught; });
        for (Production* machine : {&_production.DieselGenerator(), &_production.OxygenCylinders(),
                                    &_production.AdditionalMine(), &_production.Seismograph()}) {
            if (!machine->IsActive()) {
                machine->Activate();
            }
        }
        _lastAmount = _gold.Amount().ToDouble();
    }

protected:
    void FixedUpdate() override {
        ++_result.ticks;
        if (_result.ticks % kTicksPerTap == 0) {
            Act(_result.ticks / kTicksPerTap);
        }
    }

private:
    // One tap's worth of play: answers what is open, takes offers, catches, taps and buys.
    void Act(std::int64_t tap) {
        // A shower hides the buttons and the popup layer until its last bonus is gone: what
        // needs them waits.
        WatchVideos();
        if (ButtonsShown()) {
            CloseOpenPopups();
            TakeBoostOffer();
            TakeEquipment();
            ClaimQuest();
        }
        CatchBonuses();
        TapOre();
        while (BuyCheapest()) {
        }
        if (tap % kTapsPerMinute == 0) {
            Record();
        }
    }

    double Now() const { return static_cast<double>(_result.ticks) * kTick; }

    // Whatever video the game puts on screen is watched to its end at once, and the next one of
    // each format is ready without the loading delay.
    void WatchVideos() {
        CASAd* ads = CASAd::Instance();
        auto* sdk =
            ads != nullptr ? ads->GetNode().GetComponent<engine::SimulatedAdSdk>() : nullptr;
        if (sdk == nullptr) {
            return;
        }
        if (sdk->ShownFormat().has_value()) {
            sdk->CompleteShownVideo();
        }
        sdk->LoadAllNow();
    }

    bool ButtonsShown() const {
        const PopupFactory* popups = PopupFactory::Instance();
        return popups != nullptr && popups->GetNode().ActiveInHierarchy();
    }

    // Whatever popped up (rewards, offline earnings...) is dismissed: it would cover the ore.
    void CloseOpenPopups() {
        PopupFactory* popups = PopupFactory::Instance();
        if (popups == nullptr) {
            return;
        }
        for (const auto& child : popups->GetNode().Children()) {
            if (child->IsBeingDestroyed()) {
                continue;
            }
            if (auto* popup = child->GetComponent<PopupBase>(); popup != nullptr) {
                popup->ClosePopup(false);
            }
        }
    }

    // The offer button opens its popup; the legendary boost's interstitial is watched at once.
    void TakeBoostOffer() {
        RewardedBoostBtn* offer = _boosts.Offer();
        if (offer == nullptr) {
            return;
        }
        offer->ClickBtn();
        for (const auto& child : PopupFactory::Instance()->GetNode().Children()) {
            if (auto* popup = child->GetComponent<PopupBoost>();
                popup != nullptr && !child->IsBeingDestroyed()) {
                popup->BoostLegendary().Reward(false);
                ++_result.boosts;
                return;
            }
        }
    }

    // Every idle piece gets its video's time.
    void TakeEquipment() {
        for (Equipment* piece :
             {&_equipment.Gloves(), &_equipment.Respirator(), &_equipment.Helmet(),
              &_equipment.WalkieTalkie(), &_equipment.Rope(), &_equipment.Safe()}) {
            if (!piece->IsRunning()) {
                const std::int32_t time = piece->Data().AdsReward;
                piece->AddWrapper(time, fmt::format("+{}", time), false);
                ++_result.equipmentGrants;
            }
        }
    }

    // A finished quest is claimed with the video's multiplier.
    void ClaimQuest() {
        if (_quest.HasKey()) {
            _quest.ClaimReward(_quest.Catalogue().AdsMultiplier);
            ++_result.quests;
        }
    }

    // A tap collider put on every falling bonus not yet caught: the catch is the ore's own.
    void CatchBonuses() {
        const auto& pool = _ore->ColliderPool();
        std::size_t next = 0;
        for (const auto& child : _canvas->TapCounterSpawn().Children()) {
            auto* bonus = child->GetComponent<TapBonus>();
            if (bonus == nullptr || bonus->IsCaught() || child->IsBeingDestroyed() ||
                next >= pool.size()) {
                continue;
            }
            pool[next++]->Spawn(child->WorldRect().Center());
        }
    }

    void TapOre() { engine::PointerInput::Press(_scene, _ore->GetNode().WorldRect().Center()); }

    // The cheapest upgrade on offer: the pickaxe, any open miner row's next level.
    bool BuyCheapest() {
        BigValue best = _pickaxe.Cost();
        int choice = -1;
        const auto& miners = _miners.Miners();
        for (std::size_t i = 0; i < miners.size(); ++i) {
            const bool open = i == 0 || miners[i - 1]->Level() > 0;
            if (!open) {
                break;
            }
            const BigValue cost = miners[i]->GetCost(1);
            if (cost < best) {
                best = cost;
                choice = static_cast<int>(i);
            }
        }
        if (!_gold.HasKey(best)) {
            return false;
        }
        const double now = Now();
        Grant grant([&] {
            if (choice < 0) {
                _pickaxe.Add();
                return;
            }
            Miner& miner = *miners[static_cast<std::size_t>(choice)];
            if (miner.Level() == 0) {
                _result.unlockSeconds[static_cast<std::size_t>(choice)] = now;
            }
            miner.Add(1);
        });
        _spent += best.ToDouble();
        _gold.SubWrapper(grant, best);
        ++_result.purchases;
        return true;
    }

    void Record() {
        Sample sample;
        sample.seconds = Now();
        const double amount = _gold.Amount().ToDouble();
        sample.goldPerSecond = (amount - _lastAmount + _spent) / 60.0;
        _lastAmount = amount;
        _spent = 0.0;
        sample.minersPerSecond = _miners.MinedPerSecond().ToDouble();
        sample.tapGold = _pickaxe.Profit().ToDouble();
        sample.pickaxeLevel = _pickaxe.Level();
        for (const auto& miner : _miners.Miners()) {
            sample.kinds += miner->Level() > 0 ? 1 : 0;
        }
        _result.samples.push_back(sample);
    }

    engine::Scene& _scene;
    Gold& _gold;
    Pickaxe& _pickaxe;
    MinersFactory& _miners;
    BoostFactory& _boosts;
    EquipmentFactory& _equipment;
    ProductionFactory& _production;
    Quest& _quest;
    Result& _result;
    GameCanvas* _canvas = nullptr;
    Ore* _ore = nullptr;
    engine::Subscription _catches;
    double _lastAmount = 0.0;
    double _spent = 0.0;
};

// The loader is gone: the main screen and the popup layer run.
bool MainScreenUp(const engine::Scene& scene) {
    const engine::Node* canvas = scene.Find("GameCanvas");
    const PopupFactory* popups = PopupFactory::Instance();
    return canvas != nullptr && canvas->ActiveInHierarchy() && popups != nullptr &&
           popups->GetNode().ActiveInHierarchy();
}

}  // namespace

Result Run(double hours, const std::string& assetsRoot, std::uint64_t seed) {
    Result result;
    engine::EngineSettings settings = GameEngineSettings();
    settings.time.maxStepsPerFrame = kTicksPerFrame;
    engine::Engine engine(settings);
    engine::Preferences prefs{{}};
    // A silent session: nothing is heard, and no voice is spent on the effects.
    prefs.SetFloat("SoundFxVolume", Sound::kMute);
    prefs.SetFloat("MusicVolume", Sound::kMute);
    engine::TextAssets assets{assetsRoot};
    SoundLibrary sounds = CreateGameSounds();
    engine::Platform platform(engine::AppInfo{"1.0.0", "com.deepvein.game", "Balance"}, "English",
                              std::make_unique<engine::MemoryClipboard>(),
                              std::make_unique<engine::RecordingUrlOpener>());
    engine::Random::Seed(seed);
    engine.GetScene().Load([&](engine::Scene& scene) {
        GameServices services{prefs, assets, platform, sounds};
        services.features = GameFeatures();
        GameScene::Build(scene, std::move(services));
    });
    const double frame = kTicksPerFrame * kTick;
    // The start-up, as a new player; the sound pool and the main screen come in the frames after.
    for (int i = 0; i < kStartFrames || !MainScreenUp(engine.GetScene()); ++i) {
        engine.Frame(kTick);
    }
    Game& game = *Game::Instance();
    game.GetNode().AddComponent<Player>(engine.GetScene(), game, result);
    const auto frames = static_cast<std::int64_t>(hours * 3600.0 / frame);
    for (std::int64_t i = 0; i < frames; ++i) {
        engine.Frame(frame);
    }
    engine.GetScene().Clear();
    return result;
}

}  // namespace deepvein::balance
