/*
 * Builds small scenes and checks the list of draw commands made from them: their order, clips,
 * opacity, text layout and what is left out. Nodes are placed through short helpers, the builder
 * turns the scene into the fixture's one list, and the tests read the commands from it by index or
 * by node. Text is measured with a fixed width per character, so that expected sizes can be worked
 * out by hand. Each build fills the same list again, so a command must be read, or its text block
 * kept, before the next build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/DrawListQuery.h"
#include "engine/render/FixedAdvanceTextMeasure.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {
namespace {

// Font size 20 in the fixed measure: 12 pixels a character, lines 24 pixels tall.
constexpr float kFontSize = 20.0f;

// With the default anchor and pivot the position is the offset from the parent's centre to the
// node's, with y growing downwards. Siblings are drawn in the order of these calls.
Node& Place(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
    Node& node = parent.CreateChild(name);
    node.GetTransform().position = position;
    node.GetTransform().size = size;
    return node;
}

// The default colour is opaque because an image with a clear colour gives no command at all.
Image& Panel(Node& node, const Color& color = {0.2f, 0.3f, 0.4f, 1.0f}) {
    auto& image = node.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

// Sets the font size explicitly, since the pixel widths and heights expected in the tests hold
// only for that size.
Text& Label(Node& node, std::string text) {
    auto& label = node.AddComponent<Text>();
    label.SetFontSize(kFontSize);
    label.SetValue(std::move(text));
    return label;
}

// The canvas reference needs the engine and the builder needs the measure, so each is declared
// after what it uses.
class DrawListBuilderTest : public ::testing::Test {
protected:
    DrawListBuilderTest() { canvas.GetTransform().size = kCanvasSize; }

    // The result is the fixture's own list and not a copy: the next call changes what an earlier
    // result refers to.
    const DrawList& Build(float scale = 1.0f) {
        builder.Build(engine.GetScene(), scale, list);
        return list;
    }

    // "kind path" for each command, in draw order.
    std::vector<std::string> Drawn(float scale = 1.0f) {
        std::vector<std::string> drawn;
        for (const DrawCommand& command : Build(scale)) {
            const Node* node = command.LiveNode();
            drawn.push_back(std::string(ToString(command.kind)) + " " +
                            (node != nullptr ? node->Path() : "?"));
        }
        return drawn;
    }

    // Builds the list anew and then expects exactly one command for the node. The reference points
    // into the shared list, so it holds only until the next build.
    const DrawCommand& Only(const Node& node) {
        const DrawCommand* found = nullptr;
        for (const DrawCommand& command : Build()) {
            if (command.LiveNode() == &node) {
                EXPECT_EQ(found, nullptr) << node.Path() << " drew more than once";
                found = &command;
            }
        }
        EXPECT_NE(found, nullptr) << node.Path() << " drew nothing";
        return *found;
    }

    Engine engine;
    Node& canvas = engine.GetScene().CreateRoot("Canvas");
    FixedAdvanceTextMeasure measure;
    DrawListBuilder builder{measure};
    DrawList list;
};

// The row covers 5 to 35 from the top of the content and "Below" covers 235 to 265, while the
// viewport shows 0 to 100, so only the row is drawn. The badge, a later sibling of the list, must
// come after the scroll bar.
TEST_F(DrawListBuilderTest, DrawsInTreeOrderWithClipsAroundClippedChildrenAndBarsOverThem) {
    Node& panel = Place(canvas, "Panel", {0, 0}, {300, 400});
    Panel(panel).SetCornerRadius(8);
    Label(Place(panel, "Title", {0, -150}, {200, 40}), "Ore");
    Node& view = Place(panel, "List", {0, 50}, {200, 100});
    auto& scroll = view.AddComponent<ScrollView>();
    Node& content = Place(view, "Content", {0, 0}, {200, 300});
    scroll.SetContent(content);
    Panel(Place(content, "Row", {0, -130}, {200, 30}));
    Panel(Place(content, "Below", {0, 100}, {200, 30}));  // out of the viewport
    Panel(Place(panel, "Badge", {140, -190}, {20, 20}));
    Panel(Place(canvas, "Footer", {0, 440}, {540, 80}));

    const std::vector<std::string> expected = {
        "roundedRect Canvas/Panel",   "text Canvas/Panel/Title",
        "pushClip Canvas/Panel/List", "rect Canvas/Panel/List/Content/Row",
        "popClip Canvas/Panel/List",
        "rect Canvas/Panel/List",  // the scroll bar, over the content
        "rect Canvas/Panel/Badge",    "rect Canvas/Footer",
    };
    EXPECT_EQ(Drawn(), expected);

    // A push carries the new clip as its rectangle but is not itself under it. The commands up to
    // the pop are, and the pop already carries the clip that applies again after it.
    const DrawCommand& push = list[2];
    EXPECT_EQ(push.rect, view.WorldRect());
    EXPECT_FALSE(push.clip.has_value());
    EXPECT_EQ(list[3].clip, view.WorldRect());
    EXPECT_EQ(list[4].clip, std::nullopt) << "the clip after the children is the one before";
    EXPECT_EQ(list[5].clip, std::nullopt) << "the scroll bar is not cut by its own viewport";
}

TEST_F(DrawListBuilderTest, NestedClipsIntersectAndAClipOutsideItsParentsDrawsNothingInside) {
    // Measured from the canvas centre, Outer covers x from -100 to 100 and Inner from 0 to 200, so
    // inside both there are 100 pixels left. Cell covers 75 to 125: it crosses that edge and is
    // still drawn, cut by the clip.
    Node& outer = Place(canvas, "Outer", {0, 0}, {200, 200});
    outer.SetClipsChildren(true);
    Node& inner = Place(outer, "Inner", {100, 0}, {200, 100});  // its right half sticks out
    inner.SetClipsChildren(true);
    Panel(Place(inner, "Cell", {0, 0}, {50, 50}));
    // Nothing of this node is inside Outer, so its own image, its clip pair and its child are all
    // absent. An empty clip is never pushed.
    Node& away = Place(outer, "Away", {400, 0}, {100, 100});  // wholly outside Outer
    away.SetClipsChildren(true);
    Panel(away);
    Panel(Place(away, "Lost", {0, 0}, {50, 50}));

    const std::vector<std::string> expected = {
        "pushClip Canvas/Outer",      "pushClip Canvas/Outer/Inner", "rect Canvas/Outer/Inner/Cell",
        "popClip Canvas/Outer/Inner", "popClip Canvas/Outer",
    };
    EXPECT_EQ(Drawn(), expected);
    const Rect outerRect = outer.WorldRect();
    const Rect innerRect = inner.WorldRect();
    // Starts at Inner's left edge and ends at Outer's right edge. The height is Inner's, as its
    // 100 pixels lie wholly within Outer's 200.
    const Rect both{innerRect.x, innerRect.y, outerRect.x + outerRect.width - innerRect.x,
                    innerRect.height};
    EXPECT_EQ(list[1].rect, both);
    EXPECT_EQ(list[2].clip, both);
    // Popping Inner brings back Outer's clip, not the absence of one.
    EXPECT_EQ(list[3].clip, outerRect);
}

TEST_F(DrawListBuilderTest, OpacityMultipliesDownTheTreeAndWhatCannotShowIsAbsent) {
    Node& panel = Place(canvas, "Panel", {0, 0}, {300, 300});
    panel.SetAlpha(0.5f);
    Panel(panel);
    Node& row = Place(panel, "Row", {0, 0}, {100, 30});
    row.SetAlpha(0.5f);
    Panel(row, {1, 1, 1, 0.8f});
    Label(Place(row, "Label", {0, 0}, {100, 30}), "x");

    // Each node from here to "Blank" has a different reason to show nothing. Being inactive or
    // having zero alpha also removes the children, while a disabled image, a clear colour, a zero
    // fill or an empty text concerns only the component itself.
    Node& hidden = Place(canvas, "Hidden", {0, 0}, {50, 50});
    Panel(hidden);
    Panel(Place(hidden, "Child", {0, 0}, {10, 10}));
    hidden.SetActive(false);
    Node& ghost = Place(canvas, "Ghost", {0, 0}, {50, 50});
    ghost.SetAlpha(0.0f);
    Panel(ghost);
    Panel(Place(ghost, "Child", {0, 0}, {10, 10}));
    Panel(Place(canvas, "Disabled", {0, 0}, {50, 50})).SetEnabled(false);
    Panel(Place(canvas, "Clear", {0, 0}, {50, 50}), Color::Clear());
    Image& empty = Panel(Place(canvas, "Empty", {0, 0}, {50, 50}));
    empty.SetFillMethod(FillMethod::Horizontal);
    empty.SetFillAmount(0.0f);
    Label(Place(canvas, "Blank", {0, 0}, {50, 50}), "");

    const std::vector<std::string> expected = {
        "rect Canvas/Panel",
        "rect Canvas/Panel/Row",
        "text Canvas/Panel/Row/Label",
    };
    EXPECT_EQ(Drawn(), expected);
    // A node's alpha multiplies with those above it, 0.5 x 0.5 = 0.25 for the row. The colour's
    // own alpha stays out of that number and comes in only with the drawn colour: 0.25 x 0.8 =
    // 0.2.
    EXPECT_FLOAT_EQ(list[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(list[1].alpha, 0.25f);
    EXPECT_FLOAT_EQ(list[1].DrawnColor().a, 0.2f);
    EXPECT_FLOAT_EQ(list[2].alpha, 0.25f);
}

TEST_F(DrawListBuilderTest, ATextIsPlacedAsItAlignsAndCarriesItsMeasuredSizeAndBox) {
    Node& node = Place(canvas, "Label", {0, 0}, {100, 40});
    Text& text = Label(node, "abcd");  // 48 x 24
    const Rect rect = node.WorldRect();
    struct Case {
        TextAlignment alignment;
        float x;
    };
    // The text is 48 wide in a box of 100, which leaves 52: none of it goes before a left-aligned
    // text, half before a centred one and all before a right-aligned one. Vertically 40 - 24 = 16
    // is shared evenly, hence the 8.
    for (const Case& c :
         {Case{TextAlignment::Left, rect.x}, Case{TextAlignment::Center, rect.x + 26.0f},
          Case{TextAlignment::Right, rect.x + 52.0f}}) {
        text.SetAlignment(c.alignment);
        const DrawCommand& command = Only(node);
        ASSERT_EQ(command.kind, DrawKind::Text);
        EXPECT_EQ(command.rect, (Rect{c.x, rect.y + 8.0f, 48.0f, 24.0f}));
        ASSERT_NE(command.text, nullptr);
        EXPECT_EQ(command.text->text, "abcd");
        EXPECT_EQ(command.text->Size(), (Vec2{48.0f, 24.0f}));
        EXPECT_EQ(command.box, (Vec2{100.0f, 40.0f}));
    }
}

TEST_F(DrawListBuilderTest, AScaledTextKeepsItsLinesAndAHigherPixelScaleKeepsItsCanvasSize) {
    Node& node = Place(canvas, "Label", {0, 0}, {100, 60});
    Text& text = Label(node, "<color=#FFD700>gold</color> and gems");
    // Kept as a shared pointer, not as a reference to the command, because it is compared with the
    // results of later builds.
    const std::shared_ptr<const TextBlock> plain = Only(node).text;
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->lines.size(), 2u);  // "gold and" (96 px) and "gems"
    EXPECT_EQ(plain->lines[0].pieces.size(), 2u) << "the colour tag is a piece of its own";
    EXPECT_EQ(text.Runs()[0].color, plain->lines[0].pieces[0].color);

    // The scale enlarges only the rectangle, 96 to 192 pixels wide. The text block and the box
    // stay in the node's own units, so an animated scale does not move the line breaks.
    node.GetTransform().scale = {2.0f, 2.0f};  // a pulse: the same lines, drawn larger
    const DrawCommand& pulsed = Only(node);
    EXPECT_EQ(pulsed.text->lines.size(), 2u);
    EXPECT_EQ(pulsed.text->Size(), plain->Size());
    EXPECT_EQ(pulsed.rect.width, plain->Size().x * 2.0f);
    EXPECT_EQ(pulsed.box, (Vec2{100.0f, 60.0f}));

    node.GetTransform().scale = {1.0f, 1.0f};
    // The glyphs are made at 40 pixels for sharpness, but sizes are still given in canvas units,
    // so the layout is the same at any window size.
    builder.Build(engine.GetScene(), 2.0f, list);  // a window twice the canvas
    const DrawCommand& sharp = list[0];
    EXPECT_EQ(sharp.text->font.pixelSize, 40);
    EXPECT_EQ(sharp.text->Size(), plain->Size());
    EXPECT_EQ(sharp.rect.width, plain->Size().x);
}

// Fitting at font size 20 may shrink to 14: 8 pixels a character, lines 17 pixels tall.
TEST_F(DrawListBuilderTest, AFittingTextShrinksThenCutsWithAnEllipsis) {
    struct Case {
        std::string text;
        bool wrap;
        Vec2 box;
        int pixelSize;
        std::vector<std::string> lines;
    };
    // The third text needs 15 x 8 = 120 pixels even at the smallest size, so it keeps 11
    // characters and the ellipsis, 12 x 8 = 96. The fifth would take three lines at size 20, 72
    // pixels in a box of 60, but two at 17. In the last, two lines of 17 do not go into 30, so the
    // first one ends in the ellipsis.
    const std::vector<Case> cases = {
        {"abcd", false, {100, 40}, 20, {"abcd"}},
        {"abcdefghij", false, {100, 40}, 17, {"abcdefghij"}},  // 10 pixels a character
        {"abcdefghijklmno", false, {100, 40}, 14, {"abcdefghijk…"}},
        {"abcd", false, {100, 20}, 17, {"abcd"}},  // shrinks to the box's height too
        {"one two three four", true, {100, 60}, 17, {"one two", "three four"}},
        {"one two three four", true, {100, 30}, 14, {"one two…"}},  // only one line has room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // This also removes the fixture's canvas, so from here on only the new root may be used.
        engine.GetScene().Clear();
        Node& root = engine.GetScene().CreateRoot("Canvas");
        root.GetTransform().size = kCanvasSize;
        Node& node = Place(root, "Label", {0, 0}, c.box);
        Text& text = Label(node, c.text);
        text.SetWrap(c.wrap);
        text.SetFit(true);
        const DrawCommand& command = Only(node);
        ASSERT_NE(command.text, nullptr);
        EXPECT_EQ(command.text->font.pixelSize, c.pixelSize);
        std::vector<std::string> lines;
        for (const TextLine& line : command.text->lines) {
            std::string shown;
            // A line may be split into pieces, so they are joined before comparing.
            for (const auto& piece : line.pieces) {
                shown += piece.text;
            }
            lines.push_back(shown);
        }
        EXPECT_EQ(lines, c.lines);
        // A cut text fits its box but no longer shows whole: that is still a text that failed.
        const bool cut = c.lines.back().ends_with("…");
        EXPECT_EQ(command.text->cut, cut);
        EXPECT_EQ(DrawListQuery::Overflow(command).has_value(), cut);
    }
}

TEST_F(DrawListBuilderTest, AFittingTextIsFittedAgainWhenItsBoxChanges) {
    Node& node = Place(canvas, "Label", {0, 0}, {200, 40});
    Label(node, "abcdefghij").SetFit(true);
    // Ten characters take 120 pixels at full size, which fits in 200 but not in 100, where the
    // size drops to 17.
    EXPECT_EQ(Only(node).text->font.pixelSize, 20);
    node.GetTransform().size = {100, 40};
    EXPECT_EQ(Only(node).text->font.pixelSize, 17);
    node.GetTransform().scale = {0.5f, 0.5f};  // a press pulse does not refit it
    EXPECT_EQ(Only(node).text->font.pixelSize, 17);
}

TEST_F(DrawListBuilderTest, PaddingKeepsTheSidesClearForAlignmentAndFitting) {
    Node& node = Place(canvas, "Label", {0, 0}, {100, 40});
    Text& text = Label(node, "abcdefg");  // 84 pixels at its size
    // Padding of 10 on each side leaves 80 of the 100 pixels, too few for the 84 the text needs at
    // full size. The height of the box is not reduced.
    text.SetPadding(10);
    text.SetAlignment(TextAlignment::Left);
    const float left = node.WorldRect().x;
    EXPECT_EQ(Only(node).rect.x, left + 10.0f);
    text.SetFit(true);
    const DrawCommand& fitted = Only(node);
    EXPECT_LE(fitted.rect.width, 80.0f);
    EXPECT_EQ(fitted.box, (Vec2{80.0f, 40.0f}));
    text.SetAlignment(TextAlignment::Right);
    // Right-aligned text ends at the padding, 100 - 10 = 90 from the node's left edge.
    EXPECT_EQ(Only(node).rect.x + Only(node).rect.width, left + 90.0f);
}

TEST_F(DrawListBuilderTest, TextsAreLaidOutAgainOnlyWhenTheyChange) {
    Text& text = Label(Place(canvas, "Label", {0, 0}, {100, 40}), "12");
    Build();
    // The counter goes up with each layout that is really made. Builds of an unchanged scene must
    // not raise it, and one changed text raises it by exactly one.
    const std::uint64_t first = builder.Texts().Layouts();
    Build();
    Build();
    EXPECT_EQ(builder.Texts().Layouts(), first);
    text.SetValue("13");
    Build();
    EXPECT_EQ(builder.Texts().Layouts(), first + 1);
    EXPECT_EQ(list[0].text->text, "13");
}

TEST_F(DrawListBuilderTest, WidgetsDrawWhatTheyShow) {
    Node& bar = Place(canvas, "Bar", {0, 0}, {200, 20});
    // A slider without a fill image draws itself, a track and then the filled part over it, which
    // is why "Bar" appears twice.
    bar.AddComponent<Slider>().SetValueWithoutNotify(0.25f);
    Node& meter = Place(canvas, "Meter", {0, 100}, {200, 20});
    auto& meterFill = Panel(Place(meter, "Fill", {0, 0}, {200, 20}));
    meterFill.SetFillMethod(FillMethod::Horizontal);
    auto& meterSlider = meter.AddComponent<Slider>();
    // With a fill image attached the slider draws nothing of its own. It passes its value on as
    // the image's fill amount, and the image keeps its full rectangle.
    meterSlider.SetFill(meterFill);
    meterSlider.SetValueWithoutNotify(0.25f);
    Node& icon = Place(canvas, "Icon", {0, 200}, {40, 40});
    auto& sprite = Panel(icon);
    sprite.SetSprite("icons/gold.svg");
    sprite.SetFillMethod(FillMethod::Radial360);
    sprite.SetFillAmount(0.3f);
    Node& name = Place(canvas, "Name", {0, 300}, {200, 40});
    // Empty and without focus, the field gives no command, so "Name" is missing from the expected
    // list.
    auto& field = name.AddComponent<InputField>();

    EXPECT_EQ(Drawn(), (std::vector<std::string>{"rect Canvas/Bar", "rect Canvas/Bar",
                                                 "rect Canvas/Meter/Fill", "sprite Canvas/Icon"}));
    EXPECT_FLOAT_EQ(list[1].rect.width, 50.0f) << "the bar shows a quarter";
    EXPECT_EQ(list[2].fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(list[2].amount, 0.25f);
    EXPECT_EQ(list[3].sprite, "icons/gold.svg");
    EXPECT_EQ(list[3].fill, FillMethod::Radial360);
    EXPECT_EQ(builder.TextInput(), nullptr);

    // Focus makes the field draw a frame, and the build that draws it is also what makes the
    // builder report this field as the one taking text.
    field.Focus();
    const DrawCommand& frame = Only(name);
    EXPECT_EQ(frame.kind, DrawKind::Frame);
    EXPECT_EQ(frame.rect, name.WorldRect());
    EXPECT_EQ(builder.TextInput(), &field);
}

TEST_F(DrawListBuilderTest, ANodeOutsideItsClipDrawsNothingButItsChildrenStillMay) {
    // The viewport covers y from -50 to 50 and the row sits at 60, outside it. "Tall" has its
    // centre 20 above the row, so it covers 20 to 60 and partly shows. The builder therefore may
    // not skip a whole subtree because its parent is out of view.
    Node& view = Place(canvas, "View", {0, 0}, {100, 100});
    view.SetClipsChildren(true);
    // A zero-height row below the viewport whose child reaches back into it.
    Node& row = Place(view, "Row", {0, 60}, {100, 0});
    Panel(row);
    Node& tall = Place(row, "Tall", {0, -20}, {100, 40});
    tall.GetTransform().anchor = {0.5f, 0.0f};
    Panel(tall);
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"pushClip Canvas/View", "rect Canvas/View/Row/Tall",
                                        "popClip Canvas/View"}));
}

TEST_F(DrawListBuilderTest, AKeptListOutlivesItsNodes) {
    Node& node = Place(canvas, "Label", {0, 0}, {100, 40});
    Label(node, "kept");
    Build();
    // The list is deliberately not built again after this. Its command still owns the text it
    // shares, and its node reads as null instead of pointing at a destroyed one.
    engine.GetScene().Clear();
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list[0].LiveNode(), nullptr);
    EXPECT_EQ(list[0].text->text, "kept");
}

}  // namespace
}  // namespace deepvein::engine
