/*
 * Creates the miners, keeps the sum of their income and pays it into the gold. Initialize must
 * come before PostInitialize, which subscribes to the miners that exist at that moment. Level and
 * source changes refresh the sum, while the server's time event and FixedUpdate only pay out the
 * stored value.
 */
#include "game/miners/MinersFactory.h"

#include "framework/server/IServer.h"
#include "game/core/Gold.h"

namespace deepvein {

void MinersFactory::Initialize(const std::vector<protocol::MinerSync>& saved) {
    _miners.clear();
    for (std::size_t i = 0; i < _catalogue.Miners.size(); ++i) {
        const std::int32_t level = i < saved.size() ? saved[i].Level : _catalogue.DefaultLevel;
        // Each miner keeps a pointer to its catalogue entry, so the entries must not move or be
        // removed while miners exist.
        _miners.push_back(std::make_unique<Miner>(
            _catalogue.Miners[i], level, _catalogue.CostMultiplier, _catalogue.ProfitMultiplier));
    }
}

void MinersFactory::PostInitialize(Gold& gold, IServer& server, MinerSources sources) {
    _gold = &gold;
    _sources = sources;
    _subscriptions.clear();
    auto recompute = [this] { OnUpdateMiners(); };
    for (const auto& miner : _miners) {
        _subscriptions.push_back(miner->LevelUpEvent().Subscribe(recompute));
    }
    // The minersSpeed source is not followed: it alters the payout rate, which FixedUpdate checks
    // at every step, and not the sum.
    for (IMultiplierSource* source : {_sources.respirator, _sources.rope, _sources.additionalMine,
                                      _sources.minersForce, _sources.minersForceLegendary}) {
        if (source != nullptr) {
            _subscriptions.push_back(source->SwitchEvent().Subscribe(recompute));
        }
    }
    _subscriptions.push_back(server.UpdateTimeEvent().Subscribe([this] { OnMined(); }));
    // New miners have no computed profit yet, so the first sum is made here.
    OnUpdateMiners();
}

std::vector<protocol::MinerSync> MinersFactory::Sync() const {
    std::vector<protocol::MinerSync> saved;
    saved.reserve(_miners.size());
    for (const auto& miner : _miners) {
        saved.push_back({miner->Level()});
    }
    return saved;
}

void MinersFactory::FixedUpdate() {
    IMultiplierSource* speed = _sources.minersSpeed;
    if (_gold == nullptr || speed == nullptr || !speed->IsRunning()) {
        return;
    }
    // With a Bonus of 5, every fifth running step pays once more. The count is kept while the
    // boost is off.
    if (++_counter == speed->Bonus()) {
        _counter = 0;
        OnMined();
    }
}

void MinersFactory::OnUpdateMiners() {
    BigValue sum;
    for (const auto& miner : _miners) {
        miner->MinerUpdate(_sources);
        // At level 0 the profit formula uses the exponent -1 and still yields a figure, which must
        // not be paid out.
        if (miner->Level() > 0) {
            sum += miner->Profit();
        }
    }
    _minedPerSecond = sum;
    _minedPerSecondEvent.Raise(_minedPerSecond);
}

void MinersFactory::OnMined() {
    _gold->Add(_minedPerSecond, false, false);
}

}  // namespace deepvein
