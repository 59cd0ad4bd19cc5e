/*
 * Tests the quest rules without the panel: how targets and rewards are drawn, which events count
 * as progress, what a claim grants and what is saved. Most tests put a separate Quest on a node of
 * their own, wired to the running game's gold, gems, miners and pickaxe but to equipment, boost
 * and safe sources that the test controls. States that a random draw cannot guarantee are made by
 * editing the form returned by Sync() and loading it back with Initialize(). The last tests use
 * the game's own quest, to show that the ore, the equipment and the saved document are connected
 * to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/events/Event.h"
#include "engine/scene/Node.h"
#include "game/core/Gem.h"
#include "game/core/Gold.h"
#include "game/core/SyncDataHolder.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/miners/MinersFactory.h"
#include "game/quests/Quest.h"
#include "game/tools/pickaxes/PickaxeFactory.h"
#include "tests/game/support/FakeSource.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

using testing::FakeSource;

// Fixed draws where a test reads a number, wide ones where it reads a spread.
QuestCatalogue Catalogue(std::int32_t minerReach = 2) {
    QuestCatalogue catalogue;
    // The first number is the kind as a saved quest stores it, so 4 is the BuyMiner entry. Both
    // ends of each range are equal, which leaves the draw no choice: the gold quest always draws
    // 5, and its 30 multiplies the income per second.
    catalogue.Conditions = {
        {1, "QuestMineGold", "icons/gold.svg", {5, 5}, 30},
        {2, "QuestTaps", "icons/ore.svg", {8, 8}, 0},
        {3, "QuestBuyPickaxe", "icons/pickaxe.svg", {1, 1}, 3},
        {4, "QuestBuyMiner", "icons/miners.svg", {4, 4}, minerReach},
        {5, "QuestActivateEquipment", "icons/tools.svg", {1, 1}, 2},
        {6, "QuestActivateBoost", "icons/bonuses.svg", {1, 1}, 1},
        {7, "QuestCatchGolds", "icons/gold.svg", {6, 6}, 0},
    };
    // Each reward draws 7. The miners entry takes the same reach as the BuyMiner condition, so one
    // argument moves both miner ranges.
    catalogue.Rewards = {
        {0, "icons/gold.svg", {7, 7}, 0},
        {1, "icons/gem.svg", {7, 7}, 0},
        {2, "icons/miners.svg", {7, 7}, minerReach},
    };
    catalogue.ClaimMultiplier = 1;
    catalogue.AdsMultiplier = 2;
    catalogue.SkipGemCost = 10;
    return catalogue;
}

// A quest of its own on the running game's gold, gems, miners and pickaxe, with hand-raised
// equipment and boost events and a safe switched by hand.
class QuestTest : public testing::GameSceneFixture {
protected:
    // Keeps the order a quest needs: the saved form is loaded first, then the sources are
    // connected. With the default empty form the result is a fresh gold quest.
    Quest& Make(QuestCatalogue catalogue = Catalogue(), protocol::CurrentQuestSync saved = {}) {
        _quest = &_holder.AddComponent<Quest>(std::move(catalogue));
        _quest->Initialize(saved);
        QuestSources sources;
        // The quest receives views of the fixture's events, so calling Raise() on them in a test
        // plays the part of an activation.
        sources.equipment.push_back(engine::EventView<>(_equipmentEvent));
        sources.boosts.push_back(engine::EventView<>(_boostEvent));
        sources.safe = &_safe;
        _quest->PostInitialize(GetGold(), GetGem(), Miners(), GetPickaxe(), std::move(sources));
        return *_quest;
    }
    Gold& GetGold() { return GetGame().Get<Gold>(); }
    Gem& GetGem() { return GetGame().Get<Gem>(); }
    MinersFactory& Miners() { return GetGame().Get<MinersFactory>(); }
    Pickaxe& GetPickaxe() { return GetGame().Get<PickaxeFactory>().Pickaxe(); }
    // The index is inclusive: Hire(1) gives one level each to miners 0 and 1. It must be a real
    // miner index, so callers check for SIZE_MAX beforehand.
    void Hire(std::size_t through) {
        for (std::size_t i = 0; i <= through; ++i) {
            Miners().Miners()[i]->Add(1);
        }
    }

    engine::Node _holder{"QuestProbe"};
    engine::Event<> _equipmentEvent;
    engine::Event<> _boostEvent;
    // Multiplies rewards by 3 once switched on.
    FakeSource _safe{3};
    Quest* _quest = nullptr;
};

TEST_F(QuestTest, ANewPlayerStartsWithAGoldQuestAndASavedQuestResumesExactly) {
    Quest& quest = Make();
    EXPECT_EQ(quest.Condition(), EnumQuestCondition::MineGold);
    EXPECT_TRUE(quest.Done().IsZero());

    // The target of 9 and the reward of 5 differ from the catalogue's 4 and 7, so a quest that was
    // drawn again instead of resumed would show.
    protocol::CurrentQuestSync saved;
    saved.Condition = 4;
    saved.Done = BigValue(3).ToStruct();
    saved.NeedDone = BigValue(9).ToStruct();
    saved.ConditionMinerId = 1;
    saved.Reward = 2;
    saved.RewardCount = BigValue(5).ToStruct();
    saved.RewardMinerId = 0;
    engine::Node other{"Other"};
    Quest& loaded = other.AddComponent<Quest>(Catalogue());
    loaded.Initialize(saved);
    // The equipment, boost and safe sources can be left out; this quest runs without them.
    loaded.PostInitialize(GetGold(), GetGem(), Miners(), GetPickaxe());
    EXPECT_EQ(loaded.Sync(), saved);
    EXPECT_EQ(loaded.ConditionData().Description, "QuestBuyMiner");
    EXPECT_EQ(loaded.RewardData().Icon, "icons/miners.svg");
}

TEST_F(QuestTest, AStoredKindTheGameDoesNotKnowStartsAFreshQuest) {
    protocol::CurrentQuestSync saved;
    saved.Condition = 42;
    // A target above zero makes the form look like a real saved quest, so it is the unknown kind
    // 42 that has to cause the fresh start.
    saved.NeedDone = BigValue(1).ToStruct();
    Quest& quest = Make(Catalogue(), saved);
    EXPECT_EQ(quest.Condition(), EnumQuestCondition::MineGold);
}

struct ScaleCase {
    const char* name;
    std::size_t hireThrough;  // miners 0..n hired; SIZE_MAX for none
    int pickaxeLevels;
};

class QuestScale : public QuestTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(QuestScale, TargetsAndGoldRewardsFollowTapGoldAndIncome) {
    if (GetParam().hireThrough != SIZE_MAX) {
        Hire(GetParam().hireThrough);
    }
    for (int i = 0; i < GetParam().pickaxeLevels; ++i) {
        GetPickaxe().Add();
    }
    Quest& quest = Make();
    // Read once before the loop, as generating quests changes neither the pickaxe nor the miners.
    const BigValue perTap = GetPickaxe().Profit();
    const BigValue income = Miners().MinedPerSecond();
    // A fixed seed repeats the same draws on every run, so whether a gold reward turns up does not
    // vary.
    engine::Random::Seed(7);
    bool sawGold = false;
    for (int i = 0; i < 60; ++i) {
        quest.GenerateNewQuest(EnumQuestCondition::MineGold);
        // Five taps' worth of gold plus thirty seconds of income: at 2 gold per tap and 3 per
        // second the target is 10 + 90 = 100.
        EXPECT_EQ(quest.NeedDone(), perTap * BigValue(5) + income * BigValue(30));
        if (quest.Reward() == EnumQuestReward::Golds) {
            sawGold = true;
            // Multiplying by an income of zero would make the reward worthless, so the bare 7
            // stands then; with 3 per second it becomes 21.
            EXPECT_EQ(quest.RewardCount(), income.IsZero() ? BigValue(7) : BigValue(7) * income);
        } else {
            EXPECT_EQ(quest.RewardCount(), BigValue(7));  // gems and miner levels: the bare draw
        }
    }
    // If no gold reward came up in the 60 draws, the scaling check above would never have run.
    EXPECT_TRUE(sawGold);
}

INSTANTIATE_TEST_SUITE_P(Progress, QuestScale,
                         ::testing::Values(ScaleCase{"NoIncome", SIZE_MAX, 0},
                                           ScaleCase{"OneMiner", 0, 0},
                                           ScaleCase{"FiveMinersAndABetterPickaxe", 4, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestTest, NoKindRepeatsAndEveryOtherKindFollowsEachOne) {
    Quest& quest = Make();
    engine::Random::Seed(11);
    std::set<std::pair<int, int>> transitions;
    // There are 42 ordered pairs to find, so 600 draws give each about 14 chances if the kinds are
    // equally likely.
    for (int i = 0; i < 600; ++i) {
        const auto before = static_cast<int>(quest.Condition());
        // None leaves the kind to the random draw, whereas naming a kind forces it.
        quest.GenerateNewQuest(EnumQuestCondition::None);
        const auto after = static_cast<int>(quest.Condition());
        ASSERT_NE(before, after);
        ASSERT_GE(after, 1);
        ASSERT_LE(after, 7);
        transitions.insert({before, after});
    }
    EXPECT_EQ(transitions.size(), 7u * 6u);  // every ordered pair of different kinds
}

TEST_F(QuestTest, FixedTargetsComeFromTheCatalogue) {
    Quest& quest = Make();
    // MineGold is missing because its target depends on tap gold and income, which the scaling
    // test covers.
    const std::vector<std::pair<EnumQuestCondition, int>> cases = {
        {EnumQuestCondition::Taps, 8},          {EnumQuestCondition::BuyPickaxe, 3},
        {EnumQuestCondition::BuyMiner, 4},      {EnumQuestCondition::ActivateEquipment, 2},
        {EnumQuestCondition::ActivateBoost, 1}, {EnumQuestCondition::CatchGolds, 6}};
    for (const auto& [condition, target] : cases) {
        quest.GenerateNewQuest(condition);
        EXPECT_EQ(quest.NeedDone(), BigValue(target)) << static_cast<int>(condition);
    }
}

// Miner indices expected over many draws: those a quest may ask for, and those it may reward.
struct MinerRangeCase {
    const char* name;
    std::size_t hireThrough;  // SIZE_MAX for none
    std::int32_t reach;
    std::set<std::int32_t> targets;
    std::set<std::int32_t> rewarded;
};

class QuestMinerRange : public QuestTest, public ::testing::WithParamInterface<MinerRangeCase> {};

TEST_P(QuestMinerRange, TargetReachesTheTopAndTheRewardStaysBelowIt) {
    if (GetParam().hireThrough != SIZE_MAX) {
        Hire(GetParam().hireThrough);
    }
    Quest& quest = Make(Catalogue(GetParam().reach));
    engine::Random::Seed(3);
    std::set<std::int32_t> targets;
    std::set<std::int32_t> rewarded;
    for (int i = 0; i < 300; ++i) {
        quest.GenerateNewQuest(EnumQuestCondition::BuyMiner);
        targets.insert(quest.ConditionMinerId());
        // The rewarded miner is only meaningful when the reward is miner levels, so other draws
        // are skipped.
        if (quest.Reward() == EnumQuestReward::Miners) {
            rewarded.insert(quest.RewardMinerId());
        }
    }
    // Comparing whole sets catches an index outside the range as well as one that never comes up
    // in 300 draws.
    EXPECT_EQ(targets, GetParam().targets);
    EXPECT_EQ(rewarded, GetParam().rewarded);
}

// With miners 0 to 4 hired and a reach of 2, targets run from 4 - 2 = 2 up to 4, and rewards stop
// at 3, below the top. Where the range has no room below the top, the reward is the target itself:
// miner 0 when only the first or none is hired, miner 4 when the reach is 0.
INSTANTIATE_TEST_SUITE_P(Hired, QuestMinerRange,
                         ::testing::Values(MinerRangeCase{"FiveHired", 4, 2, {2, 3, 4}, {2, 3}},
                                           MinerRangeCase{"OnlyTheFirst", 0, 2, {0}, {0}},
                                           MinerRangeCase{"NoneHired", SIZE_MAX, 2, {0}, {0}},
                                           MinerRangeCase{"NoReach", 4, 0, {4}, {4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// What each progress source does to every kind of quest: only its own kind counts.
struct Source {
    const char* name;
    EnumQuestCondition counts;
    int amount;
    std::function<void()> fire;
};

TEST_F(QuestTest, EachSourceCountsOnlyForItsOwnKind) {
    // Miner 1 is the one levelled by the miner source, so it is hired before the quest starts
    // listening.
    Hire(1);
    Quest& quest = Make();
    const std::vector<Source> sources = {
        {"gold", EnumQuestCondition::MineGold, 25,
         [this] { GetGold().Add(BigValue(25), false, false); }},
        {"tap", EnumQuestCondition::Taps, 1, [this] { _quest->AddTap(); }},
        {"pickaxe", EnumQuestCondition::BuyPickaxe, 1, [this] { GetPickaxe().Add(); }},
        {"target miner", EnumQuestCondition::BuyMiner, 10,
         [this] { Miners().Miners()[1]->Add(10); }},
        {"equipment", EnumQuestCondition::ActivateEquipment, 1,
         [this] { _equipmentEvent.Raise(); }},
        {"boost", EnumQuestCondition::ActivateBoost, 1, [this] { _boostEvent.Raise(); }},
    };
    // Every source is fired against every kind. None of them suits CatchGolds, because the gold
    // source does not mark its gold as caught; that kind is checked after the loop.
    for (int kind = 1; kind <= 7; ++kind) {
        const auto condition = static_cast<EnumQuestCondition>(kind);
        for (const Source& source : sources) {
            // A new quest for each source puts progress back to zero, so the expected value is
            // what this one event added.
            quest.GenerateNewQuest(condition);
            if (condition == EnumQuestCondition::BuyMiner) {
                // Pin the target past the random draw: miner 1 is levelled below.
                protocol::CurrentQuestSync pinned = quest.Sync();
                pinned.ConditionMinerId = 1;
                // Loading the form again keeps the connections made earlier, so the quest goes on
                // counting events.
                quest.Initialize(pinned);
            }
            source.fire();
            // A matching source adds its own amount, such as 25 for gold or 10 for miner levels; a
            // source of another kind must add nothing.
            const BigValue expected(source.counts == condition ? source.amount : 0);
            EXPECT_EQ(quest.Done(), expected) << source.name << " on kind " << kind;
        }
    }
    // A caught bonus is gold too, so it counts for both.
    quest.GenerateNewQuest(EnumQuestCondition::CatchGolds);
    // The second argument marks the gold as a caught bonus. A CatchGolds quest counts the catch as
    // 1 whatever its size, while a MineGold quest counts the full 40.
    GetGold().Add(BigValue(40), true, false);
    EXPECT_EQ(quest.Done(), BigValue(1));
    quest.GenerateNewQuest(EnumQuestCondition::MineGold);
    GetGold().Add(BigValue(40), true, false);
    EXPECT_EQ(quest.Done(), BigValue(40));
}

TEST_F(QuestTest, LevelsOfAnotherMinerDoNotCount) {
    Hire(1);
    Quest& quest = Make();
    quest.GenerateNewQuest(EnumQuestCondition::BuyMiner);
    protocol::CurrentQuestSync pinned = quest.Sync();
    pinned.ConditionMinerId = 0;
    quest.Initialize(pinned);
    // Both miners are hired, so the only thing that keeps these levels from counting is that miner
    // 0 is the target.
    Miners().Miners()[1]->Add(5);
    EXPECT_TRUE(quest.Done().IsZero());
    Miners().Miners()[0]->Add(10);
    EXPECT_EQ(quest.Done(), BigValue(10));
}

TEST_F(QuestTest, ManyCountedEventsEndTheQuestOnTheLastOne) {
    Quest& quest = Make();
    protocol::CurrentQuestSync taps = quest.Sync();
    taps.Condition = static_cast<std::int32_t>(EnumQuestCondition::Taps);
    taps.Done = BigValue(0).ToStruct();
    // A target this large shows that adding 1 many times loses nothing: 996 taps are not enough
    // and the 997th completes the quest.
    taps.NeedDone = BigValue(997).ToStruct();
    quest.Initialize(taps);
    for (int i = 0; i < 996; ++i) {
        quest.AddTap();
    }
    EXPECT_FALSE(quest.HasKey());
    quest.AddTap();
    EXPECT_TRUE(quest.HasKey());
    EXPECT_EQ(quest.Done(), BigValue(997));
}

TEST_F(QuestTest, ActivationsAreAnnouncedWhateverTheQuest) {
    Quest& quest = Make();
    int boosts = 0;
    int equipment = 0;
    // Both subscriptions are held in locals until the test ends, so the counters see every event
    // raised below.
    auto a = quest.ActivateBoostEvent().Subscribe([&] { ++boosts; });
    auto b = quest.ActivateEquipmentEvent().Subscribe([&] { ++equipment; });
    quest.GenerateNewQuest(EnumQuestCondition::Taps);
    _boostEvent.Raise();
    _equipmentEvent.Raise();
    _equipmentEvent.Raise();
    EXPECT_EQ(boosts, 1);
    EXPECT_EQ(equipment, 2);
    // The current quest asks for taps, so the activations are announced without adding progress.
    EXPECT_TRUE(quest.Done().IsZero());
}

TEST_F(QuestTest, ProgressPastTheTargetStaysCompleteAndIsAnnounced) {
    Quest& quest = Make();
    quest.GenerateNewQuest(EnumQuestCondition::Taps);
    std::vector<bool> updates;
    auto s = quest.QuestUpdateEvent().Subscribe([&](bool isIcon) { updates.push_back(isIcon); });
    for (int i = 0; i < 10; ++i) {
        quest.AddTap();
    }
    // The target is 8, yet the quest keeps the real count of 10; only the panel limits what it
    // shows.
    EXPECT_EQ(quest.Done(), BigValue(10));
    EXPECT_TRUE(quest.HasKey());
    // Each tap announces one update, including those after completion, and each passes false. The
    // parentheses matter: they build ten elements.
    EXPECT_EQ(updates, std::vector<bool>(10, false));
}

TEST_F(QuestTest, TheSafeMultipliesShownAndGrantedRewardsAndRefreshesThePanel) {
    Quest& quest = Make();
    protocol::CurrentQuestSync gems = quest.Sync();
    gems.Reward = 1;
    gems.RewardCount = BigValue(4).ToStruct();
    quest.Initialize(gems);
    // Starts non-empty, so finding it empty afterwards proves that the call cleared it.
    std::string bonus = "unset";
    EXPECT_EQ(quest.GetCurrentReward(bonus), BigValue(4));
    EXPECT_EQ(bonus, "");

    std::vector<bool> updates;
    auto s = quest.QuestUpdateEvent().Subscribe([&](bool isIcon) { updates.push_back(isIcon); });
    _safe.Switch(true);
    // Switching the safe announces exactly one update, which lets an open panel show the new
    // amount.
    EXPECT_EQ(updates, std::vector<bool>{false});
    EXPECT_EQ(quest.GetCurrentReward(bonus), BigValue(12));
    EXPECT_EQ(bonus, " (x3)");
    // The claim multiplier comes on top of the safe: 4 gems x 3 x 2 = 24, the same amount the
    // claim below must grant.
    EXPECT_EQ(quest.GetCurrentReward(2), BigValue(24));

    const std::int32_t before = GetGem().Amount();
    quest.ClaimReward(2);
    EXPECT_EQ(GetGem().Amount(), before + 24);
}

struct ClaimCase {
    const char* name;
    EnumQuestReward reward;
    std::int32_t multiplier;
};

class QuestClaim : public QuestTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(QuestClaim, GrantsTheKindTimesTheMultiplierThenANewQuestOfAnotherKind) {
    // Miner 1 receives the level reward, so it is hired beforehand.
    Hire(2);
    Quest& quest = Make();
    quest.GenerateNewQuest(EnumQuestCondition::Taps);
    // Only the reward is replaced; the Taps target of 8 from the catalogue stays, and the eight
    // taps below complete it.
    protocol::CurrentQuestSync saved = quest.Sync();
    saved.Reward = static_cast<std::int32_t>(GetParam().reward);
    saved.RewardCount = BigValue(5).ToStruct();
    saved.RewardMinerId = 1;
    quest.Initialize(saved);
    for (int i = 0; i < 8; ++i) {
        quest.AddTap();
    }
    ASSERT_TRUE(quest.HasKey());
    int claims = 0;
    auto s = quest.StatisticEvent().Subscribe([&] { ++claims; });
    // Balances are read right before the claim, so any difference is the grant alone.
    const BigValue gold = GetGold().Amount();
    const std::int32_t gems = GetGem().Amount();
    const std::int32_t level = Miners().Miners()[1]->Level();

    quest.ClaimReward(GetParam().multiplier);

    // For example, 5 gems with a multiplier of 3 add 15.
    const std::int32_t granted = 5 * GetParam().multiplier;
    switch (GetParam().reward) {
        case EnumQuestReward::Golds:
            EXPECT_EQ(GetGold().Amount(), gold + BigValue(granted));
            break;
        case EnumQuestReward::Gems:
            EXPECT_EQ(GetGem().Amount(), gems + granted);
            break;
        case EnumQuestReward::Miners:
            EXPECT_EQ(Miners().Miners()[1]->Level(), level + granted);
            break;
    }
    EXPECT_EQ(claims, 1);
    EXPECT_NE(quest.Condition(), EnumQuestCondition::Taps);
    EXPECT_TRUE(quest.Done().IsZero());  // the grant's own gold or levels landed on the old quest
    // No frame runs after the claim, so the reward popup has to be opened by the claim itself.
    EXPECT_TRUE(Visible("PopupCanvas/PopupReward"));
}

INSTANTIATE_TEST_SUITE_P(Rewards, QuestClaim,
                         ::testing::Values(ClaimCase{"Gold", EnumQuestReward::Golds, 1},
                                           ClaimCase{"GemsByAd", EnumQuestReward::Gems, 3},
                                           ClaimCase{"MinerLevels", EnumQuestReward::Miners, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's own quest, wired to the real ore and equipment.
class QuestWiringTest : public testing::GameSceneFixture {
protected:
    Quest& GetQuest() { return GetGame().Get<Quest>(); }
};

TEST_F(QuestWiringTest, TheOresTapsAndTheEquipmentsActivationsReachTheGamesQuest) {
    Quest& quest = GetQuest();
    quest.GenerateNewQuest(EnumQuestCondition::Taps);
    Press("GameCanvas/Ore");
    Press("GameCanvas/Ore");
    EXPECT_EQ(quest.Done(), BigValue(2));

    quest.GenerateNewQuest(EnumQuestCondition::ActivateEquipment);
    int announced = 0;
    auto s = quest.ActivateEquipmentEvent().Subscribe([&] { ++announced; });
    auto& equipment = GetGame().Get<EquipmentFactory>();
    // The gloves and the safe each count as one activation, which makes the progress 2.
    equipment.Gloves().AddWrapper(60, "", false);
    equipment.Safe().AddWrapper(60, "", false);
    EXPECT_EQ(quest.Done(), BigValue(2));
    EXPECT_EQ(announced, 2);
    std::string bonus;
    // The safe activated above must also be the quest's reward source, so its bonus now appears in
    // the suffix.
    quest.GetCurrentReward(bonus);
    EXPECT_EQ(bonus, " (x" + std::to_string(equipment.Safe().Bonus()) + ")");
}

TEST_F(QuestWiringTest, ANewPlayersFirstDocumentCarriesTheFirstQuest) {
    // Taken before the test touches the quest, so the document holds what the game itself set up
    // at the start.
    const protocol::PlayerDocument saved =
        GetGame().GetNode().GetComponent<SyncDataHolder>()->Data().GetSync();
    EXPECT_EQ(saved.CurrentQuest.Condition,
              static_cast<std::int32_t>(EnumQuestCondition::MineGold));
    EXPECT_GT(BigValue(saved.CurrentQuest.NeedDone), BigValue(0));
}

TEST_F(QuestWiringTest, TheQuestIsSavedWithTheGame) {
    Quest& quest = GetQuest();
    // A new player starts on MineGold, so finding kind 7 in the document shows that the current
    // quest was saved and not the first one.
    quest.GenerateNewQuest(EnumQuestCondition::CatchGolds);
    const protocol::PlayerDocument saved =
        GetGame().GetNode().GetComponent<SyncDataHolder>()->Data().GetSync();
    EXPECT_EQ(saved.CurrentQuest, quest.Sync());
    EXPECT_EQ(saved.CurrentQuest.Condition, 7);
}

}  // namespace
}  // namespace deepvein
