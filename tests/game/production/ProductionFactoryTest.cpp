/*
 * Exercises the four production machines in two settings. The first test builds a factory by hand
 * from a small catalogue, listens to the switch events, calls Initialize and reads back the order
 * and the factors. The second takes the factory of a running game and follows the machines to
 * where they are used: the pickaxe's profit, the miners' income and the default of the boost
 * timer. Expected values there come from the live Bonus of a machine, so retuning the game's
 * catalogue does not break them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/boosts/BoostFactory.h"
#include "game/miners/MinersFactory.h"
#include "game/production/ProductionFactory.h"
#include "game/tools/pickaxes/PickaxeFactory.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

ProductionCatalogue Catalogue() {
    ProductionCatalogue catalogue;
    // The numbers differ from machine to machine, so a factor read from the wrong entry would show
    // up below.
    catalogue.DieselGenerator = {"DieselGenerator", "", 2, ""};
    catalogue.OxygenCylinders = {"OxygenCylinders", "", 3, ""};
    catalogue.AdditionalMine = {"AdditionalMine", "", 5, ""};
    catalogue.Seismograph = {"Seismograph", "", 4, ""};
    return catalogue;
}

TEST(ProductionFactory, InitializeSwitchesEveryMachineOnInOrderWhateverWasSaved) {
    ProductionFactory factory(Catalogue(), nullptr);
    std::vector<std::string> order;
    std::vector<engine::Subscription> subscriptions;
    // The machines are visited in another order than the expected one, so the recorded order can
    // only come from Initialize.
    for (Production* machine : {&factory.AdditionalMine(), &factory.Seismograph(),
                                &factory.DieselGenerator(), &factory.OxygenCylinders()}) {
        EXPECT_FALSE(machine->IsActive());
        EXPECT_EQ(Factor(machine), 1);
        // The subscriptions are kept in a vector that outlives the loop, because the events are
        // raised only later. The lambda copies the machine pointer, since the loop variable
        // changes.
        subscriptions.push_back(machine->SwitchEvent().Subscribe(
            [&order, machine] { order.push_back(machine->Data().Name); }));
    }
    factory.Initialize(protocol::ProductionSync{});  // an old document with every flag off

    EXPECT_EQ(order, (std::vector<std::string>{"DieselGenerator", "OxygenCylinders",
                                               "AdditionalMine", "Seismograph"}));
    EXPECT_EQ(Factor(&factory.OxygenCylinders()), 3);
    EXPECT_EQ(Factor(&factory.AdditionalMine()), 5);
    EXPECT_EQ(Factor(&factory.DieselGenerator()), 2);
    const protocol::ProductionSync sync = factory.Sync();
    EXPECT_TRUE(sync.DieselGenerator.IsActive && sync.OxygenCylinders.IsActive &&
                sync.AdditionalMine.IsActive && sync.Seismograph.IsActive);
}

class ProductionInGameTest : public testing::GameSceneFixture {};

// Nothing follows the machines when they are switched on; the pickaxe and the miners must read
// them at their first computation.
TEST_F(ProductionInGameTest, ThePickaxeTheMinersAndTheBoostsCountTheMachinesFromTheStart) {
    auto& production = GetGame().Get<ProductionFactory>();
    for (Production* machine : {&production.DieselGenerator(), &production.OxygenCylinders(),
                                &production.AdditionalMine(), &production.Seismograph()}) {
        EXPECT_TRUE(machine->IsActive()) << machine->Data().Name;
        EXPECT_GE(machine->Bonus(), 2) << machine->Data().Name << ": a machine that does nothing";
    }

    const Pickaxe& pickaxe = GetGame().Get<PickaxeFactory>().Pickaxe();
    EXPECT_EQ(pickaxe.Sources().oxygenCylinders, &production.OxygenCylinders());
    // ProfitAt with empty sources is the bare profit of the level; the oxygen bonus must be the
    // one factor on top of it.
    EXPECT_EQ(pickaxe.Profit(), Pickaxe::ProfitAt(pickaxe.Data(), pickaxe.Level(), {}) *
                                    BigValue(production.OxygenCylinders().Bonus()));

    auto& miners = GetGame().Get<MinersFactory>();
    EXPECT_EQ(miners.Sources().additionalMine, &production.AdditionalMine());
    Miner& first = *miners.Miners().front();
    // With a single level on the first miner, the whole income is that miner's base profit times
    // the mine's bonus.
    first.Add(1);
    EXPECT_EQ(miners.MinedPerSecond(),
              BigValue(first.Data().Profit) * BigValue(production.AdditionalMine().Bonus()));

    // Divided once, when the main screen was built.
    const BoostFactory& boosts = GetGame().Get<BoostFactory>();
    EXPECT_EQ(boosts.TimerDefault(),
              boosts.Catalogue().TimerDefault / production.Seismograph().Bonus());
    EXPECT_TRUE(Visible("GameCanvas/Ui/SeismographImg"));
}

}  // namespace
}  // namespace deepvein
