/*
 * Checks equipment inside a running game scene: what a grant of time raises and shows, what a
 * running piece does to the figures it touches, and how timers pass through a player document. The
 * scene tests mostly take pieces from the factory, grant time with AddWrapper and read the effect
 * from the pickaxe, the miners or the canvas. The document tests put a document into the game and
 * collect it again through one SyncData. Pieces keep their time between calls, so the steps inside
 * a test build on each other.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "framework/server/IServer.h"
#include "game/audio/GameSounds.h"
#include "game/core/DocumentHandover.h"
#include "game/core/SyncData.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/miners/MinersFactory.h"
#include "game/popups/PopupFactory.h"
#include "game/screen/GameCanvas.h"
#include "game/tools/pickaxes/PickaxeFactory.h"
#include "tests/game/core/SyncFixture.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

class EquipmentGameTest : public testing::GameSceneFixture {
protected:
    EquipmentFactory& Factory() { return GetGame().Get<EquipmentFactory>(); }
    engine::Node& PopupLayer() { return At("PopupCanvas"); }
    GameCanvas& Canvas() { return *At("GameCanvas").GetComponent<GameCanvas>(); }
};

// A grant raises the timer event with the new total, then the switch, then the quest. The switch
// comes again with the second grant although the piece is already running, so listeners must bear
// a repeat. Grants of 100 and 1800 are therefore heard as t100 and t1900.
TEST_F(EquipmentGameTest, GrantsAddUpThenShowTheRewardAndCountForQuests) {
    Equipment& gloves = Factory().Gloves();
    std::vector<std::string> raised;
    auto a = gloves.TimerChangeEvent().Subscribe(
        [&](std::int64_t left) { raised.push_back(fmt::format("t{}", left)); });
    auto b = gloves.SwitchEvent().Subscribe([&] { raised.push_back("switch"); });
    auto c = gloves.QuestEvent().Subscribe([&] {
        // The reward is already up when the quest hears of the grant.
        raised.push_back(PopupLayer().Find("PopupReward") != nullptr ? "quest after popup"
                                                                     : "quest");
    });
    gloves.AddWrapper(100, "+100", false);
    // Marking between the grants ties the reward sound checked at the end to the second one, which
    // passes true.
    Mark();
    gloves.AddWrapper(1800, "+30 min", true);
    EXPECT_EQ(gloves.Timer(), 1900);
    EXPECT_EQ(raised, (std::vector<std::string>{"t100", "switch", "quest after popup", "t1900",
                                                "switch", "quest after popup"}));
    // The path still leads to the first grant's reward, so the second grant has neither replaced
    // that popup nor changed its text.
    EXPECT_EQ(TextAt("PopupCanvas/PopupReward/Window/Description"), "+100");
    EXPECT_EQ(At("PopupCanvas/PopupReward/Window/Icon").GetComponent<engine::Image>()->Sprite(),
              gloves.Data().Icon);
    EXPECT_EQ(LastEffect(), GameClip::kReward);
}

TEST_F(EquipmentGameTest, AGrantOnTheLongestTimerKeepsItThere) {
    // A stored timer is outside input: at the top of its range a grant must not wrap it round.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Built by hand to start at kMax, so the popup factory has to be passed in before the first
    // grant.
    Equipment safe(Factory().Catalogue().Safe, kMax, 0, GetGame().Server(), nullptr);
    safe.PostInitialize(*PopupFactory::Instance());
    safe.AddWrapper(1800, "", false);
    EXPECT_EQ(safe.Timer(), kMax);
    EXPECT_TRUE(safe.IsRunning());
}

TEST_F(EquipmentGameTest, EachPieceWorksOnItsPartOfTheGameUntilItsTimeRunsOut) {
    auto& miners = GetGame().Get<MinersFactory>();
    auto& pickaxe = GetGame().Get<PickaxeFactory>().Pickaxe();
    Miner& first = *miners.Miners()[0];
    // Hiring one miner gives the respirator something to multiply. A figure of zero would satisfy
    // running == idle * bonus whatever the piece did.
    first.Add(1);
    const char* badge =
        "GameCanvas/Ui/Panel/MinersPanel/Content/Rows/Viewport/List/MinerItem0/Discount";
    // Helmet taps multiplied out of a fixed number of draws.
    auto doubledTaps = [&] {
        // Idle must give no doubled tap at all, which also lets the exact comparison after the run
        // hold for a random figure. Running must give more than 50 in 200, a bound well below
        // which the helmet would hardly count as working.
        int doubled = 0;
        for (int i = 0; i < 200; ++i) {
            bool isDoubled = false;
            pickaxe.GetMined(isDoubled);
            doubled += isDoubled ? 1 : 0;
        }
        return doubled;
    };
    struct Case {
        const char* name;
        Equipment& piece;
        std::function<double()> measure;  // a figure the piece changes
        std::function<bool(double idle, double running, std::int32_t bonus)> changed;
    };
    const std::vector<Case> cases = {
        {"gloves", Factory().Gloves(), [&] { return pickaxe.Profit().ToDouble(); },
         [](double idle, double running, std::int32_t bonus) { return running == idle * bonus; }},
        {"respirator", Factory().Respirator(), [&] { return miners.MinedPerSecond().ToDouble(); },
         [](double idle, double running, std::int32_t bonus) { return running == idle * bonus; }},
        {"rope price", Factory().Rope(), [&] { return first.GetCost(1).ToDouble(); },
         [](double idle, double running, std::int32_t bonus) {
             // The rope divides the price, and the quotient may round differently from the game's
             // own sum, so the comparison allows a relative error. The multiplying pieces are
             // compared exactly.
             return std::abs(running - idle / bonus) < idle * 1e-12;
         }},
        {"rope badge", Factory().Rope(), [&] { return At(badge).ActiveSelf() ? 1.0 : 0.0; },
         [](double idle, double running, std::int32_t) { return idle == 0.0 && running == 1.0; }},
        {"helmet", Factory().Helmet(), [&] { return static_cast<double>(doubledTaps()); },
         [](double idle, double running, std::int32_t) { return idle == 0.0 && running > 50.0; }},
        {"walkie-talkie icon", Factory().WalkieTalkie(),
         [&] { return Canvas().WalkieTalkieImg().ActiveSelf() ? 1.0 : 0.0; },
         [](double idle, double running, std::int32_t) { return idle == 0.0 && running == 1.0; }},
    };
    // The cases share one scene and run in order. Each piece has to be back at idle before the
    // next is measured, above all the rope, which is measured twice: once by price and once by
    // badge.
    for (const Case& c : cases) {
        const double idle = c.measure();
        c.piece.AddWrapper(2, "+2", false);
        // Measured with no frame in between, so the effect has to be there as soon as the grant
        // returns.
        const double running = c.measure();
        EXPECT_TRUE(c.changed(idle, running, c.piece.Bonus()))
            << c.name << ": idle " << idle << ", running " << running;
        Advance(2.5);  // two heartbeats: the piece stops
        EXPECT_EQ(c.piece.Timer(), 0) << c.name;
        EXPECT_EQ(c.measure(), idle) << c.name << " after the time ran out";
    }
}

class EquipmentDocumentTest : public testing::SyncFixture {
protected:
    // Loads a document into the game and returns what a save would now hold. Both directions use
    // the same _save, so a second call loads over the state the first one left.
    protocol::PlayerDocument RoundTrip(const protocol::PlayerDocument& loaded) {
        DocumentHandover::Apply(loaded, GetGame(), _save);
        return _save.GetSync();
    }

    SyncData _save;
};

TEST_F(EquipmentDocumentTest, TimersLoadLessTheTimeAwayAndSaveWhatIsLeft) {
    protocol::PlayerDocument loaded;
    // Dating the document 900 seconds back makes the load take 900 off each timer: 1000 leaves
    // 100, 90000 leaves 89100, and 600 stops at zero instead of going negative.
    loaded.System.LocalTime = GetGame().Server().LocalTime() - 900;
    loaded.Equipment.Gloves.Timer = 600;  // ran out while away
    loaded.Equipment.Helmet.Timer = 1000;
    loaded.Equipment.Safe.Timer = 90000;
    const protocol::PlayerDocument saved = RoundTrip(loaded);
    ASSERT_EQ(GetGame().Server().DeltaTime(), 900);
    // Fields not set here keep their defaults, so the comparison also proves that the gloves were
    // saved as run out and that no other piece gained time.
    protocol::EquipmentSync expected;
    expected.Helmet.Timer = 100;
    expected.Safe.Timer = 89100;
    EXPECT_EQ(saved.Equipment, expected);
    EXPECT_FALSE(GetGame().Get<EquipmentFactory>().Gloves().IsRunning());
}

TEST_F(EquipmentDocumentTest, ASecondDocumentOnTheSameRootReachesThePiecesTheOthersHold) {
    protocol::PlayerDocument first;
    first.Equipment.Gloves.Timer = 600;
    RoundTrip(first);
    // This reference and the subscription below are taken between the two loads, as a long-lived
    // holder would have them. Both have to survive the second document.
    auto& gloves = GetGame().Get<EquipmentFactory>().Gloves();
    const double running = GetGame().Get<PickaxeFactory>().Pickaxe().Profit().ToDouble();
    int switches = 0;
    auto counted = gloves.SwitchEvent().Subscribe([&] { ++switches; });
    const protocol::PlayerDocument saved = RoundTrip(protocol::PlayerDocument{});
    // The same address means the load refills the existing piece. A new object would leave earlier
    // subscribers listening to one the game no longer uses.
    EXPECT_EQ(&GetGame().Get<EquipmentFactory>().Gloves(), &gloves);
    EXPECT_EQ(saved.Equipment, protocol::EquipmentSync{});
    // The empty document stops the running gloves and tells the old subscriber exactly once.
    EXPECT_EQ(switches, 1);
    // The pickaxe is made again from the new document, with the same gloves, now idle.
    EXPECT_DOUBLE_EQ(GetGame().Get<PickaxeFactory>().Pickaxe().Profit().ToDouble() * gloves.Bonus(),
                     running);
}

}  // namespace
}  // namespace deepvein
