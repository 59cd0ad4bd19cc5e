/*
 * Drives a small scene through the driver's JSON commands and checks both the answers and what
 * happened in the scene. The tests hand the driver, which runs in the same process, single lines
 * or a whole stream of them and parse each answer as JSON. Clicks reach the fixture's button,
 * whose handler changes a count, a label and the log, so one command can cause an effect and a
 * later one can read it back. Tests add their own roots or children beside the fixture's nodes,
 * and a root created later lies on top of the earlier ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "log/LogOutput.h"

namespace deepvein::engine {
namespace {

using Json = nlohmann::json;

// A counter button and its label under "Canvas", driven in-process.
class DriverTest : public ::testing::Test {
protected:
    // The body runs after all the members below are built, so the engine already has a scene to
    // fill here.
    DriverTest() {
        Node& canvas = engine.GetScene().CreateRoot("Canvas");
        canvas.GetTransform().size = kCanvasSize;
        Node& button = canvas.CreateChild("Button");
        button.GetTransform().size = {200, 80};
        button.AddComponent<Image>().SetColor(*Color::FromHex("#336699"));
        // The handler leaves three traces: the count for the C++ side, the label for the "node"
        // and "tree" commands, and a log line for "log". It reads the label pointer only when
        // clicked, so binding it before the label exists is fine.
        button.AddComponent<Button>().Bind([this] {
            ++count;
            label->SetValue("Taps: " + std::to_string(count));
            logging::LogOutput::Write(logging::LogLevel::Info, "clicked");
        });
        Node& labelNode = canvas.CreateChild("Label");
        // Moved off the button, which stays in the middle of the canvas, so that the two do not
        // overlap.
        labelNode.GetTransform().position = {0, -200};
        label = &labelNode.AddComponent<Text>();
        label->SetValue("Taps: 0");
    }

    // Parsing throws on anything that is not JSON, so every test using this also checks that the
    // answer is well formed, even when the request was not.
    Json Send(const std::string& line) { return Json::parse(driver.Handle(line)); }

    // The order of these members matters. The engine must exist before the backend and the driver
    // that are built on it, and the count and label come first so that they outlive the scene
    // whose handler writes to them.
    int count = 0;
    Text* label = nullptr;
    Engine engine;
    HeadlessBackend backend{engine};
    Driver driver{engine, backend};
};

TEST_F(DriverTest, ClickThenReadTheCounter) {
    const Json click = Send(R"({"cmd":"click","path":"Canvas/Button"})");
    EXPECT_EQ(click["ok"], true) << click;
    EXPECT_EQ(click["outcome"], "clicked");
    // Reading the label back through a second command shows that the handler really ran, and ran
    // once, rather than trusting the outcome the click reported.
    const Json node = Send(R"({"cmd":"node","path":"Canvas/Label"})");
    EXPECT_EQ(node["node"]["text"], "Taps: 1");
    EXPECT_EQ(node["node"]["visible"], true);
    const Json button = Send(R"({"cmd":"node","path":"Canvas/Button"})");
    // The colour was set from six digits and comes back with eight: the alpha is always written,
    // here FF for opaque.
    EXPECT_EQ(button["node"]["colour"], "#336699FF");
    EXPECT_EQ(button["node"]["interactable"], true);
}

// As in the game's panels: the panel's background takes presses, the list and its rows' faces
// take none, so what is under the pointer is the panel around the list.
TEST_F(DriverTest, ScrollMovesTheListInsideThePanelUnderThePointer) {
    Node& panel = engine.GetScene().CreateRoot("Panel");
    panel.GetTransform().size = {300, 200};
    panel.GetTransform().position = {0, 300};  // clear of the button
    panel.AddComponent<Image>();
    Node& list = panel.CreateChild("List");
    list.GetTransform().size = {200, 100};
    Node& content = list.CreateChild("Content");
    // Five times the height of the list's viewport, so the scroll position can run from 0 to 500 -
    // 100 = 400.
    content.GetTransform().size = {200, 500};
    list.AddComponent<ScrollView>().SetContent(content);
    Node& row = content.CreateChild("Row");
    // Anchor and pivot at the top left make the position count from the content's top: the row
    // covers 300 to 350, well below the 0 to 100 first in view.
    row.GetTransform().anchor = {0, 0};
    row.GetTransform().pivot = {0, 0};
    row.GetTransform().position = {0, 300};
    row.GetTransform().size = {200, 50};
    row.AddComponent<Image>();
    row.AddComponent<Button>().Bind([this] { ++count; });

    // The row exists and is active but is scrolled out of the viewport, so the click must be
    // refused.
    EXPECT_EQ(Send(R"({"cmd":"click","path":"Panel/List/Content/Row"})")["ok"], false);
    // Scrolling by 300 brings the row to the viewport's first 50 pixels, where the same click then
    // succeeds.
    const Json scrolled = Send(R"({"cmd":"scroll","path":"Panel/List","dy":300})");
    ASSERT_EQ(scrolled["ok"], true) << scrolled;
    // The answer names the scroll view that moved, although the image under the pointer belongs to
    // the panel around it.
    EXPECT_EQ(scrolled["view"], "Panel/List");
    EXPECT_EQ(scrolled["position"], 300.0);
    EXPECT_EQ(Send(R"({"cmd":"click","path":"Panel/List/Content/Row"})")["ok"], true);
    EXPECT_EQ(count, 1);
    // Past either end it stops there.
    EXPECT_EQ(Send(R"({"cmd":"scroll","path":"Panel/List","dy":1000})")["position"], 400.0);
    EXPECT_EQ(Send(R"({"cmd":"scroll","path":"Panel/List","dy":-1000})")["position"], 0.0);
    // The button has no scroll view on it or above it, so there is nothing to move.
    EXPECT_EQ(Send(R"({"cmd":"scroll","path":"Canvas/Button","dy":10})")["ok"], false);

    // A popup over the panel keeps the list where it is.
    Node& popup = engine.GetScene().CreateRoot("Popup");
    popup.GetTransform().size = kCanvasSize;
    popup.AddComponent<Image>();
    // The popup's image now takes the pointer, so the scroll is refused, and the position is read
    // from the component to show that it did not move either.
    EXPECT_EQ(Send(R"({"cmd":"scroll","path":"Panel/List","dy":100})")["ok"], false);
    EXPECT_EQ(list.GetComponent<ScrollView>()->ContentPosition().y, 0.0f);
}

TEST_F(DriverTest, AdvanceMovesTheVirtualClockExactly) {
    // The clock is virtual, so no real time passes: 2.5 seconds run as 150 frames, 60 to the
    // second. The "id" of a request comes back in its answer, which lets a caller pair the two.
    const Json answer = Send(R"({"cmd":"advance","seconds":2.5,"id":7})");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_NEAR(answer["time"].get<double>(), 2.5, 1e-9);
    EXPECT_EQ(answer["frames"], 150);
    EXPECT_EQ(answer["id"], 7);
}

TEST_F(DriverTest, TapReportsWhatWasHit) {
    // This point is inside the button in the middle of the canvas, while (5, 5) lies in a corner
    // where only the bare canvas is, and that takes no press. A tap on nothing is an outcome with
    // a null target.
    const Json hit = Send(R"({"cmd":"tap","x":270,"y":480})");
    EXPECT_EQ(hit["outcome"], "clicked");
    EXPECT_EQ(hit["handler"], "Canvas/Button");
    const Json miss = Send(R"({"cmd":"tap","x":5,"y":5})");
    EXPECT_EQ(miss["outcome"], "nothing");
    EXPECT_TRUE(miss["target"].is_null());
}

TEST_F(DriverTest, LogReturnsTheLinesSinceTheLastCall) {
    Send(R"({"cmd":"click","path":"Canvas/Button"})");
    EXPECT_EQ(Send(R"({"cmd":"log"})")["lines"], Json::array({"[Info]: clicked"}));
    // Reading the log uses it up: the second call has no new lines and answers an empty array, not
    // an error.
    EXPECT_EQ(Send(R"({"cmd":"log"})")["lines"], Json::array());
}

TEST_F(DriverTest, BadRequestsAnswerAnErrorAndTheDriverGoesOn) {
    // Each request is paired with a part of its error. They go from text that does not parse,
    // through a missing or unknown command, to arguments of the wrong type, out of range, or
    // naming no node.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not JSON"},
        {"[1,2]", "a command is a JSON object"},
        {R"({"seconds":1})", "\"cmd\" must be a string"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"advance"})", "\"seconds\" must be a number"},
        {R"({"cmd":"advance","seconds":-1})", "between 0 and 3600"},
        {R"({"cmd":"click","path":"Canvas/Nope"})", "no node at \"Canvas/Nope\""},
        {R"({"cmd":"node","path":7})", "\"path\" must be a string"},
        {R"({"cmd":"screenshot","path":"/tmp/x.png"})", "window backend only"},
    };
    for (const auto& [line, error] : cases) {
        const Json answer = Send(line);
        EXPECT_EQ(answer["ok"], false) << line;
        // Only a part of the message is matched, so the words around it may change.
        EXPECT_NE(answer["error"].get<std::string>().find(error), std::string::npos)
            << line << " -> " << answer;
    }
    // A good command after all the bad ones shows that none of them left the driver stuck.
    EXPECT_EQ(Send(R"({"cmd":"click","path":"Canvas/Button"})")["ok"], true);
}

TEST_F(DriverTest, ClickRefusesHiddenCoveredAndDisabledNodes) {
    engine.GetScene().Find("Canvas/Button")->GetComponent<Button>()->SetInteractable(false);
    EXPECT_NE(Send(R"({"cmd":"click","path":"Canvas/Button"})")["error"].get<std::string>().find(
                  "not interactable"),
              std::string::npos);
    // The button is still not interactable here, yet the error has to name the cover.
    Node& cover = engine.GetScene().CreateRoot("Popup");
    cover.AddComponent<Image>();
    EXPECT_NE(Send(R"({"cmd":"click","path":"Canvas/Button"})")["error"].get<std::string>().find(
                  "covered by \"Popup\""),
              std::string::npos);
    // An inactive node is still found by its path, so the error says "not active" and not that
    // there is no such node.
    cover.SetActive(false);
    EXPECT_NE(
        Send(R"({"cmd":"click","path":"Popup"})")["error"].get<std::string>().find("not active"),
        std::string::npos);
    EXPECT_EQ(count, 0);
}

// A refused click presses nothing: not the button that covers the node asked for either.
TEST_F(DriverTest, AClickOnACoveredNodePressesNeitherItNorItsCover) {
    int coverClicks = 0;
    Node& cover = engine.GetScene().CreateRoot("Dialog");
    cover.GetTransform().size = kCanvasSize;
    cover.AddComponent<Image>();
    // The handler refers to a local of this test while the node lives on in the fixture's engine,
    // so nothing may click it after the test body ends.
    cover.AddComponent<Button>().Bind([&coverClicks] { ++coverClicks; });
    const Json answer = Send(R"({"cmd":"click","path":"Canvas/Button"})");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("covered by \"Dialog\""), std::string::npos)
        << answer;
    EXPECT_EQ(coverClicks, 0);
    EXPECT_EQ(count, 0);

    // The cover itself still clicks.
    EXPECT_EQ(Send(R"({"cmd":"click","path":"Dialog"})")["outcome"], "clicked");
    EXPECT_EQ(coverClicks, 1);
}

// Two popups of one kind stacked share their paths: a click by path reaches the one on top.
TEST_F(DriverTest, AClickByAPathTwoStackedNodesShareReachesTheTopOne) {
    int clicks[2] = {0, 0};
    for (int& clicked : clicks) {
        Node& popup = engine.GetScene().CreateRoot("Popup");
        popup.GetTransform().size = kCanvasSize;
        popup.AddComponent<Image>();
        Node& ok = popup.CreateChild("OkBtn");
        ok.GetTransform().size = {200, 80};
        ok.AddComponent<Image>();
        // Each handler captures its own array element, so the first count belongs to the lower
        // popup and the second to the upper one.
        ok.AddComponent<Button>().Bind([&clicked] { ++clicked; });
    }
    EXPECT_EQ(Send(R"({"cmd":"click","path":"Popup/OkBtn"})")["outcome"], "clicked");
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[1], 1);
}

TEST_F(DriverTest, ASecretFieldAnswersItsDotsNeverItsValue) {
    Node& fieldNode = engine.GetScene().Find("Canvas")->CreateChild("Password");
    fieldNode.GetTransform().position = {0, 300};
    auto& field = fieldNode.AddComponent<InputField>();
    field.SetSecret(true);

    // The text is eight characters but nine bytes, as the é takes two in UTF-8. Eight dots
    // therefore show that characters are counted, not bytes.
    const Json typed = Send(R"({"cmd":"type","path":"Canvas/Password","text":"hunter2é"})");
    EXPECT_EQ(field.Value(), "hunter2é");
    const std::string dots = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";
    EXPECT_EQ(typed["value"], dots);
    EXPECT_EQ(Send(R"({"cmd":"node","path":"Canvas/Password"})")["node"]["value"], dots);
}

TEST_F(DriverTest, TypeReplacesAFieldsTextAsTypingWould) {
    Node& fieldNode = engine.GetScene().Find("Canvas")->CreateChild("Name");
    fieldNode.GetTransform().position = {0, 200};
    auto& field = fieldNode.AddComponent<InputField>();
    field.SetCharacterLimit(5);
    field.SetValue("old");
    std::vector<std::string> changes;
    // Subscribed after "old" is set, so the list below holds only the changes made by typing.
    auto watch = field.ValueChangedEvent().Subscribe(
        [&](const std::string& value) { changes.push_back(value); });

    const Json answer = Send(R"({"cmd":"type","path":"Canvas/Name","text":"Zoë digs"})");
    EXPECT_EQ(answer["ok"], true) << answer;
    EXPECT_EQ(answer["value"], "Zoë d");  // five characters, the ë one of them
    EXPECT_EQ(field.Value(), "Zoë d");
    EXPECT_TRUE(field.Focused());
    // The old text is cleared first and then each character arrives as a change of its own. After
    // the fifth the limit drops the rest, "igs", without further events.
    EXPECT_EQ(changes, (std::vector<std::string>{"", "Z", "Zo", "Zoë", "Zoë ", "Zoë d"}));
    EXPECT_EQ(Send(R"({"cmd":"node","path":"Canvas/Name"})")["node"]["value"], "Zoë d");

    const std::pair<const char*, const char*> refusals[] = {
        {R"({"cmd":"type","path":"Canvas/Label","text":"x"})", "is no input field"},
        {R"({"cmd":"type","path":"Canvas/Nope","text":"x"})", "no node at"},
        {R"({"cmd":"type","path":"Canvas/Name"})", "\"text\" must be a string"},
    };
    for (const auto& [line, error] : refusals) {
        const Json refused = Send(line);
        EXPECT_EQ(refused["ok"], false) << line;
        EXPECT_NE(refused["error"].get<std::string>().find(error), std::string::npos) << refused;
    }
    field.SetInteractable(false);
    const Json locked = Send(R"({"cmd":"type","path":"Canvas/Name","text":"x"})");
    EXPECT_NE(locked["error"].get<std::string>().find("not interactable"), std::string::npos);
    // The field is still not interactable, but for an inactive node the error has to say that it
    // is not active.
    fieldNode.SetActive(false);
    const Json hidden = Send(R"({"cmd":"type","path":"Canvas/Name","text":"x"})");
    EXPECT_NE(hidden["error"].get<std::string>().find("not active"), std::string::npos);
    EXPECT_EQ(field.Value(), "Zoë d");
}

TEST_F(DriverTest, GameCodeCanRegisterCommands) {
    // The object a handler returns becomes part of the answer, so "state" is found at its top
    // level. A registered command also appears in the list that "commands" gives.
    driver.Commands().Register("state", "the saved document", [](const Json&) {
        return Json{{"state", {{"Gold", 12}}}};
    });
    EXPECT_EQ(Send(R"({"cmd":"state"})")["state"]["Gold"], 12);
    EXPECT_TRUE(Send(R"({"cmd":"commands"})")["commands"].contains("state"));
}

TEST_F(DriverTest, RunAnswersEachLineAndStopsAtQuit) {
    // Six commands and one blank line go in. The blank line gets no answer, and "log" comes after
    // "quit", which leaves five answers.
    std::istringstream in(
        "{\"cmd\":\"pause\"}\n\n{\"cmd\":\"advance\",\"seconds\":1}\n{\"cmd\":\"resume\"}\n"
        "{\"cmd\":\"tree\"}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"log\"}\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out), 0);
    std::istringstream answers(out.str());
    std::vector<Json> lines;
    for (std::string line; std::getline(answers, line);) {
        lines.push_back(Json::parse(line));
    }
    ASSERT_EQ(lines.size(), 5u);  // nothing after quit
    EXPECT_EQ(lines[0]["paused"], true);
    EXPECT_EQ(lines[1]["time"], 0.0);  // a paused application does not run
    EXPECT_EQ(lines[2]["paused"], false);
    EXPECT_EQ(lines[3]["tree"][0]["name"], "Canvas");
    // The children are in order of creation, so index 1 is the label, after the button.
    EXPECT_EQ(lines[3]["tree"][0]["children"][1]["text"], "Taps: 0");
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace deepvein::engine
