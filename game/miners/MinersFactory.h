#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"
#include "game/core/MinersRoster.h"
#include "game/kit/PurchaseClips.h"
#include "game/miners/Miner.h"
#include "game/miners/MinerData.h"
#include "game/miners/MinerSources.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class Gold;
class IServer;

// The miners: one per catalogue kind, their summed income MinedPerSecond, paid into the gold
// once a second of the game clock (and more often while the miners-speed boost runs). The sum
// is recomputed only when a level is bought or a multiplier starts or stops.
class MinersFactory : public engine::Component, public IMinersRoster {
public:
    struct Clips {
        std::shared_ptr<const engine::AudioClip> reward;
        PurchaseClips purchase;
    };

    MinersFactory(MinersCatalogue catalogue, Clips clips)
        : _catalogue(std::move(catalogue)), _clips(std::move(clips)) {}

    // One miner per kind, at the saved level of its index, or the default level past the end of
    // the saved list.
    void Initialize(const std::vector<protocol::MinerSync>& saved);
    // Subscribes to the heartbeat, the levels and the sources, and computes the income once.
    void PostInitialize(Gold& gold, IServer& server, MinerSources sources = {});

    // The saved form: one level per kind, in order.
    std::vector<protocol::MinerSync> Sync() const;

    const std::vector<std::unique_ptr<Miner>>& Miners() const { return _miners; }
    const BigValue& MinedPerSecond() const override { return _minedPerSecond; }
    const std::shared_ptr<const engine::AudioClip>& RewardClip() const { return _clips.reward; }
    const PurchaseClips& Purchase() const { return _clips.purchase; }
    const MinersCatalogue& Catalogue() const { return _catalogue; }
    const MinerSources& Sources() const { return _sources; }

    engine::EventView<BigValue> MinedPerSecondEvent() override {
        return engine::EventView<BigValue>(_minedPerSecondEvent);
    }

    // IMinersRoster, as the quest reads and rewards the miners.
    std::size_t MinerCount() const override { return _miners.size(); }
    std::int32_t MinerLevel(std::size_t index) const override { return _miners.at(index)->Level(); }
    const std::string& MinerName(std::size_t index) const override {
        return _miners.at(index)->Data().Name;
    }
    const std::string& MinerIcon(std::size_t index) const override {
        return _miners.at(index)->Data().Icon;
    }
    void AddMinerLevels(std::size_t index, std::int32_t levels) override {
        _miners.at(index)->AddWrapper(levels, true);
    }
    engine::Subscription FollowMinerLevels(std::size_t index,
                                           std::function<void(std::int32_t)> bought) override {
        return _miners.at(index)->QuestEvent().Subscribe(
            [bought = std::move(bought)](Miner&, std::int32_t levels) { bought(levels); });
    }

protected:
    void FixedUpdate() override;

private:
    void OnUpdateMiners();
    void OnMined();

    engine::Event<BigValue> _minedPerSecondEvent;
    MinersCatalogue _catalogue;
    Clips _clips;
    std::vector<std::unique_ptr<Miner>> _miners;
    BigValue _minedPerSecond;
    Gold* _gold = nullptr;
    MinerSources _sources;
    std::int32_t _counter = 0;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace deepvein
