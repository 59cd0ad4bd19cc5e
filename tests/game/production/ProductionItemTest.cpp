/*
 * Reads the machine rows of the tools panel in a running game, through node paths and the texts
 * and sprites found there. The fixture opens the panel before a test body starts, so the rows are
 * already built when they are looked up. Expected bonuses are taken from the ProductionFactory,
 * while names and sentences are spelled out, in English first and in German after a language
 * switch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "framework/localization/Localization.h"
#include "game/production/ProductionFactory.h"
#include "game/production/ProductionItem.h"
#include "game/tools/ToolsPanel.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// Ends with a slash, so a row name can be appended directly.
constexpr const char* kList = "GameCanvas/Ui/Panel/ToolsPanel/Content/Viewport/List/";

class ProductionItemTest : public testing::GameSceneFixture {
protected:
    ProductionItemTest() { Press("GameCanvas/BottomBar/ToolsBtn"); }
    ToolsPanel& Panel() {
        return *At("GameCanvas/Ui/Panel/ToolsPanel/Content").GetComponent<ToolsPanel>();
    }
    std::string Row(const char* name, const char* part) {
        return std::string(kList) + name + "/" + part;
    }
};

TEST_F(ProductionItemTest, TheMachinesFollowTheirHeadingWithTheDieselGeneratorLast) {
    std::vector<std::string> names;
    for (const auto& child : At(kList).Children()) {
        names.push_back(child->Name());
    }
    const auto heading = std::find(names.begin(), names.end(), "ProductionHeading");
    ASSERT_NE(heading, names.end());
    // Comparing from the heading to the end of the list also proves that no other row comes after
    // the diesel generator.
    EXPECT_EQ(
        std::vector<std::string>(heading, names.end()),
        (std::vector<std::string>{"ProductionHeading", "OxygenCylindersItem",
                                  "AdditionalMineItem", "SeismographItem", "DieselGeneratorItem"}));
    EXPECT_EQ(TextAt(std::string(kList) + "ProductionHeading"), "Production");
    // Rows are placed one slot after another, in the same order.
    float top = -1.0f;
    // World y grows downwards here, so a larger y means a lower row. Starting from -1 lets a
    // heading placed at exactly 0 pass.
    for (auto it = heading; it != names.end(); ++it) {
        const float y = At(std::string(kList) + *it).WorldRect().y;
        EXPECT_GT(y, top) << *it;
        top = y;
    }
    EXPECT_EQ(Panel().ProductionItems().size(), 4u);
}

TEST_F(ProductionItemTest, ARowShowsItsMachineOwnedWithTheBonusInItsDescription) {
    auto& oxygen = GetGame().Get<ProductionFactory>().OxygenCylinders();
    EXPECT_EQ(TextAt(Row("OxygenCylindersItem", "Name")), "Oxygen cylinders");
    // The number is built from the live bonus: a bonus of 3 has to read "Gold per tap x3".
    EXPECT_EQ(TextAt(Row("OxygenCylindersItem", "Description")),
              "Gold per tap x" + std::to_string(oxygen.Bonus()));
    EXPECT_TRUE(Visible(Row("OxygenCylindersItem", "Bought")));
    EXPECT_EQ(At(Row("OxygenCylindersItem", "Icon")).GetComponent<engine::Image>()->Sprite(),
              oxygen.Data().Icon);
    EXPECT_EQ(TextAt(Row("SeismographItem", "Description")),
              "The timer bonus charges " +
                  std::to_string(GetGame().Get<ProductionFactory>().Seismograph().Bonus()) +
                  " times faster");
}

TEST_F(ProductionItemTest, TheTextsFollowTheLanguage) {
    GetGame().Lang().SetLanguage("German");
    // The texts are read only after a frame has run with the new language.
    Frame();
    EXPECT_EQ(TextAt(Row("DieselGeneratorItem", "Name")), "Dieselgenerator");
    EXPECT_EQ(TextAt(std::string(kList) + "ProductionHeading"), "Produktion");
    EXPECT_EQ(TextAt(Row("AdditionalMineItem", "Description")),
              "Einkommen jedes Bergmanns x" +
                  std::to_string(GetGame().Get<ProductionFactory>().AdditionalMine().Bonus()));
}

}  // namespace
}  // namespace deepvein
