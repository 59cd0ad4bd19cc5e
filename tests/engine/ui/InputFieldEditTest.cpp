/*
 * Drives text fields through focus, keys and typing, and checks both the stored value and what
 * would be drawn. The fixture builds fields on a canvas and runs the draw list builder with a
 * measure of constant character width, so scroll positions and caret places can be worked out by
 * hand. Values and caret offsets are read from the field itself, while the visible text comes from
 * its child Text and the lit caret from the draw list. Because scrolling shows up after a build,
 * tests call Caret before Shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FixedAdvanceTextMeasure.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {
namespace {

// Fields on a canvas, drawn with the fixed measure: at font size 20, 12 pixels a character.
class InputFieldEditTest : public ::testing::Test {
protected:
    InputFieldEditTest() { canvas.GetTransform().size = kCanvasSize; }

    // Makes a left-aligned, single-line field at height y. The default width of 124 holds 10
    // characters of 12 pixels with 4 to spare. The child must be called "Text", since Shown looks
    // it up by that name.
    InputField& MakeField(const std::string& name, float y, float width = 124.0f) {
        Node& node = canvas.CreateChild(name);
        node.GetTransform().position = {0, y};
        node.GetTransform().size = {width, 40};
        Node& textNode = node.CreateChild("Text");
        textNode.GetTransform().size = {width, 40};
        auto& view = textNode.AddComponent<Text>();
        view.SetFontSize(20);
        view.SetWrap(false);
        view.SetAlignment(TextAlignment::Left);
        auto& field = node.AddComponent<InputField>();
        field.SetView(view);
        return field;
    }
    static std::string Shown(const InputField& field) {
        return field.GetNode().Find("Text")->GetComponent<Text>()->Value();
    }
    // The draw list's caret for `field`: its rectangle, if lit.
    std::optional<Rect> Caret(const InputField& field) {
        // Building rewrites the shared list, which a test may go on to read. Some tests call this
        // just for that and drop the result.
        builder.Build(engine.GetScene(), 1.0f, list);
        for (const DrawCommand& command : list) {
            // The text is drawn for the child node, so a rectangle carrying the field's own node
            // is taken as the caret.
            if (command.LiveNode() == &field.GetNode() && command.kind == DrawKind::Rect) {
                return command.rect;
            }
        }
        return std::nullopt;
    }

    Engine engine;
    // Members are initialised in this order: canvas needs the engine, and the builder needs the
    // measure.
    Node& canvas = engine.GetScene().CreateRoot("Canvas");
    FixedAdvanceTextMeasure measure;
    DrawListBuilder builder{measure};
    DrawList list;
};

TEST_F(InputFieldEditTest, KeysEditAtTheCaretAWholeCharacterAtATime) {
    // One step presses its keys first and then types. The caret is a byte offset, not a character
    // count: "héllo" has 5 characters but ends at 6.
    struct Step {
        std::vector<EditKey> keys;
        std::string typed;
        std::string value;
        std::size_t caret;
    };
    InputField& field = MakeField("Name", 0);
    field.Focus();
    // The steps build on one another, each starting from the value and caret the last one left. In
    // the second, two Lefts go from 6 to 4, between the two l's, and typing X moves the caret to
    // 5.
    const Step steps[] = {
        {{}, "héllo", "héllo", 6},
        {{EditKey::Left, EditKey::Left}, "X", "hélXlo", 5},
        {{EditKey::Home, EditKey::Delete}, "", "élXlo", 0},
        {{EditKey::Right}, "", "élXlo", 2},  // past the two bytes of "é"
        {{EditKey::Backspace}, "", "lXlo", 0},
        {{EditKey::Backspace, EditKey::Left}, "", "lXlo", 0},  // nothing before the start
        {{EditKey::End, EditKey::Delete, EditKey::Right}, "", "lXlo", 4},
        {{EditKey::Backspace}, "", "lXl", 3},
    };
    for (const Step& step : steps) {
        for (const EditKey key : step.keys) {
            field.Press(key);
        }
        field.Type(step.typed);
        EXPECT_EQ(field.Value(), step.value);
        EXPECT_EQ(field.Caret(), step.caret) << step.value;
    }
}

TEST_F(InputFieldEditTest, PastingStopsAtTheLimitAndKeepsToOneLine) {
    InputField& field = MakeField("Name", 0);
    field.SetCharacterLimit(8);
    field.SetValue("abc");
    field.Focus();
    field.Press(EditKey::Home);
    field.Press(EditKey::Right);
    field.Type("1\n2\t3456789");  // a paste
    // With "abc" in place, 5 of the 8 characters are free. The line break and the tab each become
    // a space and use up one, so "1 2 3" goes in after the a, the rest is cut, and "bc" stays. The
    // caret moves from 1 to 6.
    EXPECT_EQ(field.Value(), "a1 2 3bc");
    EXPECT_EQ(field.Caret(), 6u);
    field.Type("more");
    EXPECT_EQ(field.Value(), "a1 2 3bc");
}

TEST_F(InputFieldEditTest, OneFieldHasTheFocusAndTabMovesItAlong) {
    InputField& first = MakeField("First", 0);
    InputField& second = MakeField("Second", 100);
    InputField& third = MakeField("Third", 200);
    InputField& off = MakeField("Off", 300);
    off.SetInteractable(false);
    std::vector<std::string> ended;
    auto sub =
        first.EndEditEvent().Subscribe([&](const std::string&) { ended.push_back("first"); });

    first.Focus();
    // Uses a real pointer press instead of Focus, to show that a click on one field takes the
    // focus from another and ends its edit.
    EXPECT_EQ(PointerInput::Press(engine.GetScene(), second.GetNode().WorldRect().Center()).handler,
              &second.GetNode());
    EXPECT_FALSE(first.Focused());
    EXPECT_TRUE(second.Focused());
    EXPECT_EQ(ended, std::vector<std::string>{"first"});
    second.Type("x");
    EXPECT_EQ(first.Value(), "");

    second.Press(EditKey::Tab);
    EXPECT_TRUE(third.Focused());
    third.Press(EditKey::Tab);  // past the one that takes no typing, round to the first
    EXPECT_TRUE(first.Focused());
    // Going backwards from the first field wraps round to the end and skips Off as well.
    first.Press(EditKey::BackTab);
    EXPECT_TRUE(third.Focused());
    EXPECT_FALSE(first.Focused() || second.Focused() || off.Focused());
}

TEST_F(InputFieldEditTest, EnterSubmitsAndEscapeCancels) {
    InputField& field = MakeField("Name", 0);
    std::vector<std::string> heard;
    auto submit = field.SubmitEvent().Subscribe(
        [&](const std::string& v) { heard.push_back("submit " + v); });
    auto cancel = field.CancelEvent().Subscribe([&] { heard.push_back("cancel"); });
    field.Press(EditKey::Enter);  // not focused: nothing
    field.Focus();
    field.Type("ok");
    field.Press(EditKey::Enter);
    EXPECT_FALSE(field.Focused());
    field.Focus();
    field.Press(EditKey::Escape);
    EXPECT_FALSE(field.Focused());
    // Nothing is heard from the unfocused Enter. Escape gives up the focus without submitting,
    // even though the field still holds "ok".
    EXPECT_EQ(heard, (std::vector<std::string>{"submit ok", "cancel"}));
}

TEST_F(InputFieldEditTest, ALongValueScrollsSoTheCaretStaysInSight) {
    InputField& field = MakeField("Mail", 0);  // room for 10 characters
    field.Focus();
    field.Type("digger@example.com");
    ASSERT_TRUE(Caret(field).has_value());
    // The address has 18 characters and 10 fit, so the first 8 are scrolled away.
    EXPECT_EQ(Shown(field), "xample.com");  // the end, where typing goes
    // The caret's rectangle starts one pixel left of the character edge, here 10 × 12 = 120 pixels
    // into the field.
    EXPECT_FLOAT_EQ(Caret(field)->x + 1.0f, field.GetNode().WorldRect().x + 120.0f);

    field.Press(EditKey::Home);
    Caret(field);
    EXPECT_EQ(Shown(field), "digger@exa");
    EXPECT_FLOAT_EQ(Caret(field)->x + 1.0f, field.GetNode().WorldRect().x);
    // From the start, 12 presses put the caret after the twelfth character. The view moves by 2,
    // not further, so that characters 3 to 12 are seen.
    for (int i = 0; i < 12; ++i) {
        field.Press(EditKey::Right);
    }
    Caret(field);
    EXPECT_EQ(Shown(field), "gger@examp");  // just enough to show the caret

    // A shorter value must not keep the old scroll offset, or its beginning would be hidden.
    field.SetValue("short");
    Caret(field);
    EXPECT_EQ(Shown(field), "short");
}

TEST_F(InputFieldEditTest, ASecretFieldScrollsItsDotsOnly) {
    InputField& field = MakeField("Password", 0);
    field.SetSecret(true);
    field.Focus();
    field.Type("pässwörd-that-is-long");
    Caret(field);
    std::string tenDots;
    for (int i = 0; i < 10; ++i) {
        tenDots += "\u2022";
    }
    // The dots are counted in characters, though ä and ö take two bytes each, and they scroll in
    // the same window of 10.
    EXPECT_EQ(Shown(field), tenDots);
    for (const DrawCommand& command : list) {
        if (command.text) {
            // The search works on bytes: a dot is made of these three, and no byte of the typed
            // password is among them, so a single leaked character would be found.
            EXPECT_EQ(command.text->text.find_first_not_of("\xE2\x80\xA2"), std::string::npos);
        }
    }
}

TEST_F(InputFieldEditTest, TheCaretBlinksAndShowsAgainOnEveryKey) {
    InputField& field = MakeField("Name", 0);
    field.Focus();
    field.Type("abc");
    EXPECT_TRUE(Caret(field).has_value());
    // Lands 0.1 s into the dark half of the blink.
    engine.Frame(InputField::kBlinkSeconds + 0.1);
    EXPECT_FALSE(Caret(field).has_value());
    // A key restarts the blink with the caret lit, so two half-periods later it is lit again.
    field.Press(EditKey::Left);
    EXPECT_TRUE(Caret(field).has_value());
    engine.Frame(2 * InputField::kBlinkSeconds);
    EXPECT_TRUE(Caret(field).has_value());
    field.Press(EditKey::Escape);
    // Losing the focus removes the caret, whatever the blink is doing.
    EXPECT_FALSE(Caret(field).has_value());
}

}  // namespace
}  // namespace deepvein::engine
