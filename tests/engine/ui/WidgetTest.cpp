/*
 * Tests the smaller widgets one by one: gradient, slider, input field, scroll view and image. They
 * share a pattern of setting a value, often out of range, and reading back what the widget kept,
 * what it announced and what it passed on to the node it drives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {
namespace {

TEST(GradientTest, BlendsBetweenKeysAndHoldsOutside) {
    // The keys are given out of order on purpose. 0.75 lies halfway between red at 0.5 and white
    // at 1, so green and blue come to 0.5. Outside the keys the nearest one holds, and a gradient
    // with no keys is white.
    const Gradient gradient({{1.0f, Color::White()}, {0.5f, Color{1, 0, 0, 1}}});
    EXPECT_EQ(gradient.Evaluate(0.0f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(gradient.Evaluate(0.75f), (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(gradient.Evaluate(2.0f), Color::White());
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(SliderTest, ClampsNotifiesOnChangeAndDrivesItsFill) {
    Engine engine;
    Node& node = engine.GetScene().CreateRoot("Bar");
    auto& fill = node.CreateChild("Fill").AddComponent<Image>();
    auto& slider = node.AddComponent<Slider>();
    slider.SetRange(0.0f, 10.0f);
    slider.SetFill(fill);
    std::vector<float> seen;
    auto sub = slider.ValueChangedEvent().Subscribe([&](float v) { seen.push_back(v); });
    slider.SetValue(2.5f);
    slider.SetValue(2.5f);
    slider.SetValue(40.0f);
    slider.SetValueWithoutNotify(5.0f);
    // The repeated 2.5 is not announced, 40 is heard as the clamped 10, and the silent 5 is
    // missing from the list. It still moves the fill, to 5 / 10 = 0.5.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10.0f}));
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);
}

TEST(InputFieldTest, TypesWithinTheLimitInCharactersAndShowsThePlaceholder) {
    Engine engine;
    Node& node = engine.GetScene().CreateRoot("Name");
    auto& view = node.CreateChild("Text").AddComponent<Text>();
    auto& field = node.AddComponent<InputField>();
    field.SetView(view, "Enter a name");
    EXPECT_EQ(view.Value(), "Enter a name");
    field.SetCharacterLimit(4);
    field.Type("ignored");  // not focused
    EXPECT_EQ(field.Value(), "");
    field.Focus();
    field.Type("Жора!");
    // Four characters are kept although they take eight bytes in UTF-8, and Backspace likewise
    // removes a whole two-byte letter.
    EXPECT_EQ(field.Value(), "Жора");
    field.Backspace();
    EXPECT_EQ(view.Value(), "Жор");
    std::string ended;
    auto sub = field.EndEditEvent().Subscribe([&](const std::string& text) { ended = text; });
    // Submitting reports the final text through the end-edit event and also gives up the focus.
    field.Submit();
    EXPECT_EQ(ended, "Жор");
    EXPECT_FALSE(field.Focused());
}

TEST(ScrollViewTest, ContentPositionStaysWithinTheOverflow) {
    Engine engine;
    Node& viewport = engine.GetScene().CreateRoot("List");
    viewport.GetTransform().size = {300, 400};
    Node& content = viewport.CreateChild("Content");
    content.GetTransform().size = {300, 1000};
    auto& scroll = viewport.AddComponent<ScrollView>();
    // The overflow is the content's size less the viewport's: 300 - 300 = 0 across and 1000 - 400
    // = 600 down. Positions are held between 0 and that.
    scroll.SetContent(content);
    EXPECT_TRUE(viewport.ClipsChildren());
    scroll.SetContentPosition({50, 250});
    EXPECT_EQ(scroll.ContentPosition(), (Vec2{0, 250}));  // not scrollable sideways
    // Scrolling down moves the content up by the same distance.
    EXPECT_EQ(content.WorldRect().y, viewport.WorldRect().y - 250);
    scroll.ScrollBy({0, 10000});
    // The position stops at 600, which reads as 1. The axis with no overflow reads 0, so nothing
    // is divided by zero, and half of 600 gives the 300 below.
    EXPECT_EQ(scroll.NormalizedPosition(), (Vec2{0, 1}));
    scroll.SetNormalizedPosition({0, 0.5f});
    EXPECT_EQ(scroll.ContentPosition(), (Vec2{0, 300}));
}

// Values outside 0 to 1 are pulled to the nearer end when set, so reading back gives the clamped
// amount.
TEST(ImageTest, FillAmountIsClamped) {
    Engine engine;
    auto& image = engine.GetScene().CreateRoot("Timer").AddComponent<Image>();
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-0.1f);
    EXPECT_EQ(image.FillAmount(), 0.0f);
}

}  // namespace
}  // namespace deepvein::engine
