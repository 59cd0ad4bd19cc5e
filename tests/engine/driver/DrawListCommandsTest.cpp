/*
 * Checks the driver's "drawlist" and "overflows" commands by handing JSON lines to an in-process
 * Driver and parsing its answers. The fixture builds a small scene of a panel and two texts. The
 * commands report on a drawn frame, so each test sends "advance" before it asks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {
namespace {

using Json = nlohmann::json;

// A panel with a label that fits and one that does not, driven in-process on the headless backend.
class DrawListCommandsTest : public ::testing::Test {
protected:
    // The members declared below are constructed before this body runs, so the scene is built with
    // the backend already attached.
    DrawListCommandsTest() {
        Node& canvas = engine.GetScene().CreateRoot("Canvas");
        canvas.GetTransform().size = kCanvasSize;
        Node& panel = canvas.CreateChild("Panel");
        panel.GetTransform().size = {300, 200};
        panel.AddComponent<Image>().SetColor(*Color::FromHex("#336699"));
        Node& title = panel.CreateChild("Title");
        title.GetTransform().size = {300, 40};
        title.AddComponent<Text>().SetValue("Shop");
        Node& price = canvas.CreateChild("Price");
        price.GetTransform().size = {40, 40};
        auto& label = price.AddComponent<Text>();
        // Without wrapping the price stays on one line, which is far wider than its box of 40.
        label.SetWrap(false);
        label.SetValue("1,000,000 gold");
    }

    Json Send(const std::string& line) { return Json::parse(driver.Handle(line)); }

    // The order matters: backend and driver are built from engine, and members are destroyed in
    // reverse, so engine outlives both.
    Engine engine;
    HeadlessBackend backend{engine};
    Driver driver{engine, backend};
};

TEST_F(DrawListCommandsTest, TheLastFrameOrOneSubtreeOfIt) {
    Send(R"({"cmd":"advance","seconds":0.1})");
    const Json all = Send(R"({"cmd":"drawlist"})");
    ASSERT_EQ(all["ok"], true) << all;
    // Panel, Title and Price give one command each; Canvas has a size but nothing to draw. The
    // count is asserted first because reading past the end of a const JSON array is undefined.
    ASSERT_EQ(all["commands"].size(), 3u) << all;
    EXPECT_EQ(all["commands"][0]["kind"], "rect");
    EXPECT_EQ(all["commands"][0]["path"], "Canvas/Panel");
    // The colour was set without an alpha, so it comes back opaque, with FF added.
    EXPECT_EQ(all["commands"][0]["colour"], "#336699FF");
    const Json& title = all["commands"][1];
    EXPECT_EQ(title["kind"], "text");
    EXPECT_EQ(title["text"], "Shop");
    EXPECT_EQ(title["box"], (Json{{"width", 300.0}, {"height", 40.0}}));
    EXPECT_EQ(title["overflows"], false);

    const Json panel = Send(R"({"cmd":"drawlist","path":"Canvas/Panel"})");
    // The subtree includes its own root: Panel and Title, but not Price.
    EXPECT_EQ(panel["commands"].size(), 2u) << panel;
    EXPECT_EQ(Send(R"({"cmd":"drawlist","path":"Canvas/Nope"})")["ok"], false);
}

TEST_F(DrawListCommandsTest, OverflowsNameTheTextsThatDoNotFit) {
    // Even an advance of zero seconds must give a frame to measure.
    Send(R"({"cmd":"advance","seconds":0})");
    const Json answer = Send(R"({"cmd":"overflows"})");
    ASSERT_EQ(answer["overflows"].size(), 1u) << answer;
    EXPECT_EQ(answer["overflows"][0]["path"], "Canvas/Price");
    EXPECT_GT(answer["overflows"][0]["measured"]["width"].get<double>(), 40.0);
}

// A fitting text that could only be fitted by cutting it fits its box, yet shows "…": it is
// named too, unless it is a text that may be cut (a player's name).
TEST_F(DrawListCommandsTest, OverflowsNameTextsCutToFit) {
    Node& canvas = *engine.GetScene().Find("Canvas");
    for (const char* name : {"Title", "Name"}) {
        Node& node = canvas.CreateChild(name);
        node.GetTransform().position = {0, 300};
        node.GetTransform().size = {60, 40};
        auto& text = node.AddComponent<Text>();
        text.SetWrap(false);
        text.SetFit(true);
        text.SetMayBeCut(std::string(name) == "Name");
        text.SetValue("INSGESAMT GESCHÜRFTES GOLD");
    }
    Send(R"({"cmd":"advance","seconds":0})");
    const Json answer = Send(R"({"cmd":"overflows"})");
    // Price from the fixture comes first, then the new Title. Name is cut as well but is left out,
    // since it may be.
    ASSERT_EQ(answer["overflows"].size(), 2u) << answer;
    const Json& title = answer["overflows"][1];
    EXPECT_EQ(title["path"], "Canvas/Title");
    EXPECT_EQ(title["cut"], true);
    // The measured width is that of the text after cutting, so it fits the box of 60.
    EXPECT_LE(title["measured"]["width"].get<double>(), 60.0);
    // Held by value: the answer is a temporary, and a reference into it would dangle after this
    // line.
    const Json name = Send(R"({"cmd":"drawlist","path":"Canvas/Name"})")["commands"][0];
    EXPECT_EQ(name["cut"], true);
    EXPECT_EQ(name["overflows"], false);
}

}  // namespace
}  // namespace deepvein::engine
