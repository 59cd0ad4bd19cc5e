/*
 * Drives the miners' panel through its real buttons and reads back what the rows show. The fixture
 * starts a game past the tutorial and opens the panel, so each of its tests begins with the list
 * on screen. Tests then hire miners directly or pay gold in and press buy, and check rows, prices,
 * levels and sounds. The batch size cycle is first checked alone, without a scene, and at the end
 * in a game whose catalogue has other batch sizes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "framework/format/FormateBigNums.h"
#include "game/audio/GameSounds.h"
#include "game/core/Gold.h"
#include "game/miners/MinerItem.h"
#include "game/miners/MinersFactory.h"
#include "game/miners/MinersPanel.h"
#include "tests/engine/support/TemporaryDirectory.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

constexpr const char* kList = "GameCanvas/Ui/Panel/MinersPanel/Content/Rows/Viewport/List/";

TEST(MinersPanelAmount, TheMaximumIsAThresholdNotACap) {
    struct Case {
        std::int32_t min, max, step;
        std::vector<std::int32_t> cycle;  // from the smallest on
    };
    // With a maximum of 50, 10 is still below it and steps to 100, and only 100, having reached
    // it, wraps to 1. With 40 and a step of 2 the cycle is 5, 10, 20, 40 and back to 5. When
    // minimum and maximum are equal, the first step already wraps.
    const std::vector<Case> cases = {
        {1, 100, 10, {1, 10, 100, 1}},
        {1, 50, 10, {1, 10, 100, 1}},
        {5, 40, 2, {5, 10, 20, 40, 5}},
        {1, 1, 10, {1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> seen{c.min};
        // Each result is fed back in until the list is as long as the expected cycle, whose last
        // entry is the wrap to the minimum.
        while (seen.size() < c.cycle.size()) {
            seen.push_back(MinersPanel::NextAmount(seen.back(), c.min, c.max, c.step));
        }
        EXPECT_EQ(seen, c.cycle) << "max " << c.max;
    }
}

class MinersPanelTest : public testing::GameSceneFixture {
protected:
    explicit MinersPanelTest(std::filesystem::path assets = engine::TextAssets::DefaultRoot())
        : GameSceneFixture(std::nullopt, {}, TutorialPassed(), std::move(assets)) {
        // The same button closes the panel when pressed again, which the flash test relies on.
        Press("GameCanvas/BottomBar/MinersBtn");
    }

    MinersFactory& Factory() { return GetGame().Get<MinersFactory>(); }
    MinersPanel& Panel() {
        return *At("GameCanvas/Ui/Panel/MinersPanel/Content").GetComponent<MinersPanel>();
    }
    std::string Row(std::size_t i) { return std::string(kList) + "MinerItem" + std::to_string(i); }
    bool Shown(std::size_t i) { return At(Row(i)).ActiveSelf(); }
    bool Locked(std::size_t i) { return At(Row(i) + "/Blocker").ActiveSelf(); }
    // One character per row: '.' hidden, 'L' shown but blocked, 'O' open. Hidden is tested first,
    // so the blocker of a hidden row has no effect on the result.
    std::string Visibility() {
        std::string rows;
        for (std::size_t i = 0; i < Factory().Miners().size(); ++i) {
            rows += !Shown(i) ? '.' : (Locked(i) ? 'L' : 'O');
        }
        return rows;
    }
    void Pay(const BigValue& amount) { GetGame().Get<Gold>().Add(amount, false, false); }
};

TEST_F(MinersPanelTest, ANewGameShowsTheFirstRowOpenAndTheSecondLocked) {
    // The expected string needs at least two miners. The size is unsigned, so n - 2 would wrap to
    // a huge length with fewer.
    const std::size_t n = Factory().Miners().size();
    EXPECT_EQ(Visibility(), "OL" + std::string(n - 2, '.'));
    EXPECT_EQ(TextAt(Row(0) + "/Level"), "???");
    EXPECT_EQ(TextAt(Row(0) + "/Profit"), "???");
    EXPECT_EQ(TextAt(Row(0) + "/BuyBtn/Cost"),
              FormateBigNums::GetFormate(BigValue(Factory().Miners()[0]->Data().Cost)));
}

TEST_F(MinersPanelTest, RowsOpenOneAheadOfTheHiredMiners) {
    const std::size_t n = Factory().Miners().size();
    Factory().Miners()[0]->Add(1);
    EXPECT_EQ(Visibility(), "OOL" + std::string(n - 3, '.'));
    EXPECT_EQ(TextAt(Row(0) + "/Level"), "Level: 1");
    // Hiring miner n - 2 opens row n - 1 but leaves its own row hidden, as the miners before it
    // are not hired. With six miners "OOL..." becomes "OOL..O".
    Factory().Miners()[n - 2]->Add(1);  // skipping ahead shows the last row, and nothing past it
    std::string expected = "OOL" + std::string(n - 3, '.');
    expected[n - 1] = 'O';
    EXPECT_EQ(Visibility(), expected);
}

TEST_F(MinersPanelTest, BuyingPaysThePriceOfTheBatchAndHires) {
    Miner& first = *Factory().Miners()[0];
    // Exactly one batch is paid in, so the purchase must bring the gold to zero and the second
    // press must fail.
    const BigValue price = first.GetCost(1);
    Pay(price);
    Mark();
    ASSERT_NE(Press(Row(0) + "/BuyBtn"), nullptr);
    EXPECT_EQ(first.Level(), 1);
    EXPECT_EQ(GetGame().Get<Gold>().Amount(), BigValue(0));
    EXPECT_EQ(LastEffect(), GameClip::kPurchase);
    Mark();
    Press(Row(0) + "/BuyBtn");  // nothing left to pay with
    EXPECT_EQ(first.Level(), 1);
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
}

TEST_F(MinersPanelTest, ChangingTheBatchRepricesEveryRowAndBuysThatMany) {
    Press("GameCanvas/Ui/Panel/MinersPanel/Content/AmountBar/AmountBtn");
    EXPECT_EQ(Panel().Amount(), 10);
    EXPECT_EQ(TextAt("GameCanvas/Ui/Panel/MinersPanel/Content/AmountBar/AmountBtn/Value"), "x10");
    // Only the first two rows are visible in a new game, one open and one locked. The locked one
    // is repriced as well.
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(TextAt(Row(i) + "/BuyBtn/Cost"),
                  FormateBigNums::GetFormate(Factory().Miners()[i]->GetCost(10)));
    }
    Pay(Factory().Miners()[0]->GetCost(10));
    Press(Row(0) + "/BuyBtn");
    EXPECT_EQ(Factory().Miners()[0]->Level(), 10);
}

TEST_F(MinersPanelTest, SetPosYContentScrollsRowIToTheTop) {
    // Hiring everyone shows all the rows, which gives the list its full length to scroll.
    for (auto& miner : Factory().Miners()) {
        miner->Add(1);
    }
    Panel().SetPosYContent(3);
    // Cutting the five characters of "List/" off the prefix leaves the path of the viewport, where
    // the scroll view sits.
    auto* view = At(std::string(kList).substr(0, std::string(kList).size() - 5))
                     .GetComponent<engine::ScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->ContentPosition().y,
                    3 * (MinersPanel::kItemSize + MinersPanel::kSpacing));
    Panel().SetPosYContent(0);
    EXPECT_FLOAT_EQ(view->ContentPosition().y, 0.0f);
}

TEST_F(MinersPanelTest, ALightingFlashIsClearedWhenThePanelCloses) {
    Panel().PlayLightingAnimation(0);
    Advance(0.3);
    // The flash has to be visible here, or the zero alpha after closing would prove nothing.
    EXPECT_GT(At(Row(0) + "/Bg").Alpha(), 0.0f);
    Press("GameCanvas/BottomBar/MinersBtn");
    EXPECT_EQ(At(Row(0) + "/Bg").Alpha(), 0.0f);
}

// The shipped assets with a miners' catalogue whose batches go 5, 50, 500.
struct FiveAtATimeAssets {
    FiveAtATimeAssets() {
        // The game reads a temporary copy, so the edit below never touches the shipped catalogue.
        std::filesystem::copy(engine::TextAssets::DefaultRoot(), folder.Path(),
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path miners = folder.Path() / "data" / "miners.json";
        // The input stream is a temporary that closes at the end of this statement, before the
        // same file is opened for writing.
        nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(miners));
        catalogue["AmountMin"] = 5;
        catalogue["AmountMax"] = 500;
        catalogue["AmountStep"] = 10;
        // This temporary stream is flushed and closed at the semicolon, so the catalogue is
        // complete before a game loads it.
        std::ofstream(miners) << catalogue.dump();
    }
    engine::testing::TemporaryDirectory folder;
};

// The order of the bases matters: the assets are built first, so the folder exists and is edited
// before the panel fixture starts a game from it. They are also destroyed last, after that game is
// gone.
class MinersPanelBatchTest : private FiveAtATimeAssets, public MinersPanelTest {
protected:
    MinersPanelBatchTest() : MinersPanelTest(folder.Path()) {}
};

TEST_F(MinersPanelBatchTest, TheBatchLabelStartsAtTheCataloguesSmallestBatch) {
    const std::string label = "GameCanvas/Ui/Panel/MinersPanel/Content/AmountBar/AmountBtn/Value";
    EXPECT_EQ(Panel().Amount(), 5);
    EXPECT_EQ(TextAt(label), "x5");
    EXPECT_EQ(TextAt(Row(0) + "/BuyBtn/Cost"),
              FormateBigNums::GetFormate(Factory().Miners()[0]->GetCost(5)));
    Press("GameCanvas/Ui/Panel/MinersPanel/Content/AmountBar/AmountBtn");
    EXPECT_EQ(TextAt(label), "x50");
}

}  // namespace
}  // namespace deepvein
