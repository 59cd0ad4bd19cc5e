/*
 * Checks the registry through which a multiplier kind is looked up without knowing the feature
 * that owns it. One test uses a bare node to show that Of returns the same registry for the same
 * node and that an offer is resolved on lookup. The other walks the running game's registry and
 * compares what it finds with the sources held by the factories.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/scene/Node.h"
#include "game/boosts/BoostFactory.h"
#include "game/core/MultiplierSources.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/production/ProductionFactory.h"
#include "tests/game/support/FakeSource.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

TEST(MultiplierSourcesTest, AKindNobodyOffersIsAbsentAndAnOfferIsReachedWhenAsked) {
    engine::Node root("Root");
    MultiplierSources& sources = MultiplierSources::Of(root);
    EXPECT_EQ(&MultiplierSources::Of(root), &sources);
    EXPECT_EQ(sources.Find(EnumMultiplier::Rope), nullptr);

    // The offering feature's source is made only when it loads, after its offer.
    testing::FakeSource* made = nullptr;
    testing::FakeSource later(2);
    // The lambda holds a reference to the pointer, which is still null here. Calling it inside
    // Offer would dereference null, so it may run only from Find, after made has been set.
    sources.Offer(EnumMultiplier::Rope, [&made]() -> IMultiplierSource& { return *made; });
    made = &later;
    EXPECT_EQ(sources.Find(EnumMultiplier::Rope), &later);
    EXPECT_EQ(sources.Find(EnumMultiplier::Helmet), nullptr);
}

class OfferedSourcesTest : public testing::GameSceneFixture {};

// A kind left unoffered would run as idle without a word, so the running game offers each, and
// each the very source of the feature that owns it.
TEST_F(OfferedSourcesTest, TheRunningGameOffersEveryKindFromItsOwner) {
    const auto& sources = GetGame().Get<MultiplierSources>();
    // Count ends the enum, so a newly added kind is covered here without editing the loop.
    for (std::size_t i = 0; i < static_cast<std::size_t>(EnumMultiplier::Count); ++i) {
        EXPECT_NE(sources.Find(static_cast<EnumMultiplier>(i)), nullptr) << "kind " << i;
    }
    const auto& equipment = GetGame().Get<EquipmentFactory>();
    const auto& production = GetGame().Get<ProductionFactory>();
    const auto& boosts = GetGame().Get<BoostFactory>();
    // Pairs a kind with the address its factory hands out. Unlike the loop above, this table does
    // not grow with the enum: a new kind needs its own row to have its owner checked.
    const struct {
        EnumMultiplier kind;
        // Held as the interface type, so the comparison with Find's result is between pointers to
        // the same base.
        const IMultiplierSource* owner;
    } cases[] = {
        {EnumMultiplier::Respirator, &equipment.Respirator()},
        {EnumMultiplier::Rope, &equipment.Rope()},
        {EnumMultiplier::Gloves, &equipment.Gloves()},
        {EnumMultiplier::Helmet, &equipment.Helmet()},
        {EnumMultiplier::WalkieTalkie, &equipment.WalkieTalkie()},
        {EnumMultiplier::AdditionalMine, &production.AdditionalMine()},
        {EnumMultiplier::OxygenCylinders, &production.OxygenCylinders()},
        {EnumMultiplier::Seismograph, &production.Seismograph()},
        {EnumMultiplier::DieselGenerator, &production.DieselGenerator()},
        {EnumMultiplier::MinersForce, &boosts.MinersForce()},
        {EnumMultiplier::MinersForceLegendary, &boosts.MinersForceLegendary()},
        {EnumMultiplier::MinersSpeed, &boosts.MinersSpeed()},
        {EnumMultiplier::TapForce, &boosts.TapForce()},
        {EnumMultiplier::TapForceLegendary, &boosts.TapForceLegendary()},
        {EnumMultiplier::AutoTaps, &boosts.AutoTaps()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sources.Find(c.kind), c.owner) << "kind " << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace deepvein
