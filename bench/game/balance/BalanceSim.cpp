#include "bench/game/balance/BalanceSim.h"

#include <limits>

#include "engine/app/Engine.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/TextAssets.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/interfaces/IReward.h"
#include "game/core/GameEngineSettings.h"
#include "game/core/LocalClock.h"
#include "game/miners/MinersFactory.h"
#include "game/resources/Gold.h"
#include "game/tools/pickaxes/PickaxeFactory.h"

namespace deepvein::balance {
namespace {

constexpr int kTicksPerTap = 10;  // five taps a second
constexpr int kTicksPerFrame = 50;

// What a purchase grants, through the same payment as the buy buttons.
class Grant : public IReward {
public:
    explicit Grant(std::function<void()> grant) : _grant(std::move(grant)) {}
    void Reward(bool /*isSound*/) override { _grant(); }
    void Invalid() override {}

private:
    std::function<void()> _grant;
};

// The player, ticking with the game.
class Player : public engine::Component {
public:
    Player(Gold& gold, Pickaxe& pickaxe, MinersFactory& miners, Result& result)
        : _gold(gold), _pickaxe(pickaxe), _miners(miners), _result(result) {
        _result.unlockSeconds.assign(_miners.Miners().size(), -1.0);
    }

protected:
    void FixedUpdate() override {
        ++_result.ticks;
        if (++_counter == kTicksPerTap) {
            _counter = 0;
            bool doubled = false;
            _gold.Add(_pickaxe.GetMined(doubled), false, true);
        }
        while (BuyCheapest()) {
        }
        if (_result.ticks % (50 * 60) == 0) {
            Record();
        }
    }

private:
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
        const double now = static_cast<double>(_result.ticks) * 0.02;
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
        _gold.SubWrapper(grant, best);
        ++_result.purchases;
        return true;
    }

    void Record() {
        Sample sample;
        sample.seconds = static_cast<double>(_result.ticks) * 0.02;
        sample.minersPerSecond = _miners.MinedPerSecond().ToDouble();
        sample.goldPerSecond = sample.minersPerSecond + 5.0 * _pickaxe.Profit().ToDouble();
        sample.pickaxeLevel = _pickaxe.Level();
        for (const auto& miner : _miners.Miners()) {
            sample.kinds += miner->Level() > 0 ? 1 : 0;
        }
        _result.samples.push_back(sample);
    }

    Gold& _gold;
    Pickaxe& _pickaxe;
    MinersFactory& _miners;
    Result& _result;
    int _counter = 0;
};

}  // namespace

Result Run(double hours, const std::string& assetsRoot) {
    Result result;
    engine::EngineSettings settings = GameEngineSettings();
    settings.time.maxStepsPerFrame = kTicksPerFrame;
    engine::Engine engine(settings);
    engine::TextAssets assets{assetsRoot};
    engine::Node& root = engine.GetScene().CreateRoot("Game");
    auto& clock = root.AddComponent<LocalClock>();
    auto& gold = root.AddComponent<Gold>("", nullptr);
    auto& pickaxes = root.AddComponent<PickaxeFactory>(
        engine::ReadJsonRecord<PickaxeData>(assets.Load("data/pickaxe.json")), PurchaseClips{});
    auto& miners = root.AddComponent<MinersFactory>(
        engine::ReadJsonRecord<MinersCatalogue>(assets.Load("data/miners.json")),
        MinersFactory::Clips{});
    clock.Initialize();
    gold.Initialize({0.0, 0});
    pickaxes.Initialize(0);
    miners.Initialize({});
    miners.PostInitialize(gold, clock);
    root.AddComponent<Player>(gold, pickaxes.Pickaxe(), miners, result);
    const auto frames = static_cast<std::int64_t>(hours * 3600.0 * 50.0 / kTicksPerFrame);
    const double frame = kTicksPerFrame * 0.02;
    for (std::int64_t i = 0; i < frames; ++i) {
        engine.Frame(frame);
    }
    engine.GetScene().Clear();
    return result;
}

}  // namespace deepvein::balance
