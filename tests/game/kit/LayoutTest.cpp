/*
 * Checks the layout helpers by exact rectangles worked out by hand. Row, Column and EqualRow
 * divide a node or a box into boxes, Box cuts further areas out of itself, and Place turns a box
 * into a child node. Boxes are measured from the corner of the node they belong to, while
 * WorldRect also counts where that node lies. Dividing a node does not use it up, so one test can
 * divide the same parent several times.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"

namespace deepvein::ui {
namespace {

using engine::Rect;

// The parent is 400 wide and 300 high. With anchor and pivot at zero its own coordinates match the
// canvas's, so the expected numbers need no offset.
class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        engine::Transform& transform = _parent.GetTransform();
        transform.size = {400.0f, 300.0f};
        transform.anchor = {0.0f, 0.0f};  // at the canvas's top-left corner
        transform.pivot = {0.0f, 0.0f};
    }
    engine::Node _parent{"Parent"};
};

TEST_F(LayoutTest, ARowGivesFixedChildrenTheirWidthAndSharesTheRestByWeight) {
    // 400 less padding 10 + 30 and three gaps of 20 leaves 300: 60 fixed, 240 shared 1:3.
    const auto [a, b, c, d] = Row(_parent, {.padding = {10.0f, 5.0f, 30.0f, 15.0f}, .gap = 20.0f},
                                  {Fixed(60.0f), Flex(1.0f), Flex(3.0f), Fixed(0.0f)});
    // Padding reads left, top, right, bottom, so each cell starts at y 5 and is 300 - 5 - 15 = 280
    // high.
    EXPECT_EQ(a.Rect(), (Rect{10, 5, 60, 280}));
    EXPECT_EQ(b.Rect(), (Rect{90, 5, 60, 280}));
    EXPECT_EQ(c.Rect(), (Rect{170, 5, 180, 280}));
    // A child of width zero still takes its gap: 170 + 180 + 20 = 370, which is also where the
    // right padding of 30 begins.
    EXPECT_EQ(d.Rect(), (Rect{370, 5, 0, 280}));
    EXPECT_EQ(&a.Node(), &_parent);
}

TEST_F(LayoutTest, AColumnDividesTheHeightTheSameWayAndLeavesTheEndFreeWithoutFlex) {
    const auto [title, body, buttons] =
        Column(_parent, {.padding = 20.0f, .gap = 10.0f}, {Fixed(30), Flex(), Fixed(64)});
    EXPECT_EQ(title.Rect(), (Rect{20, 20, 360, 30}));
    // The flexible child gets what is left of 300 after padding 40, gaps 20 and fixed 94, which is
    // 146. It starts at 20 + 30 + 10 = 60.
    EXPECT_EQ(body.Rect(), (Rect{20, 60, 360, 146}));
    EXPECT_EQ(buttons.Rect(), (Rect{20, 216, 360, 64}));

    // Without a flexible child nothing stretches: the two take 150 and the lower 150 stay empty.
    const auto [first, second] = Column(_parent, {}, {Fixed(100), Fixed(50)});
    EXPECT_EQ(second.Rect(), (Rect{0, 100, 400, 50}));
}

TEST_F(LayoutTest, NestedLinesWorkInTheCellTheyAreGiven) {
    const auto [left, right] = Row(_parent, {.gap = 20.0f}, {Flex(), Flex()});
    // The right half starts at 210 and is 190 wide. Inset by 10 it becomes 220, 10, 170 x 280, and
    // the column leaves 280 - 4 - 40 = 236 for the top.
    const auto [top, bottom] = Column(right.Inset(10.0f), {.gap = 4.0f}, {Flex(), Fixed(40)});
    EXPECT_EQ(top.Rect(), (Rect{220, 10, 170, 236}));
    EXPECT_EQ(bottom.Rect(), (Rect{220, 250, 170, 40}));
}

TEST_F(LayoutTest, AnEqualRowCutsAsManyCellsAsAsked) {
    // Two gaps of 14 leave 372, so a cell is 124 wide and the third starts at 2 * (124 + 14) =
    // 276. A count of zero gives an empty list, not a division by zero.
    const std::vector<Box> cells = EqualRow(Box(_parent).Top(64.0f), 3, {.gap = 14.0f});
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].Rect(), (Rect{0, 0, 124, 64}));
    EXPECT_EQ(cells[2].Rect(), (Rect{276, 0, 124, 64}));
    EXPECT_TRUE(EqualRow(_parent, 0, {}).empty());
}

TEST_F(LayoutTest, AnchorsPlaceAFixedSizeAtAPointOfTheBoxAndMayStickOut) {
    const Box box = Box(_parent).Inset({20.0f, 10.0f});  // 20, 10, 360 x 280
    struct Case {
        Align align;
        Rect expected;
    };
    for (const Case& c :
         {Case{Align::kTopLeft, {20, 10, 40, 20}}, Case{Align::kTop, {180, 10, 40, 20}},
          Case{Align::kRight, {340, 140, 40, 20}}, Case{Align::kCenter, {180, 140, 40, 20}},
          Case{Align::kBottomRight, {340, 270, 40, 20}},
          Case{Align::kBottomLeft, {20, 270, 40, 20}}}) {
        // A centred axis halves the free space, so kTop has x = 20 + (360 - 40) / 2 = 180. A far
        // edge takes all of it, so kRight has x = 20 + 320 = 340.
        EXPECT_EQ(box.Anchor({40.0f, 20.0f}, c.align).Rect(), c.expected)
            << c.align.x << ", " << c.align.y;
    }
    // A badge over the top-right corner.
    EXPECT_EQ(box.Anchor({26, 26}, Align::kTopRight, {6, -6}).Rect(), (Rect{360, 4, 26, 26}));
    // Free space may be negative: (360 - 500) / 2 = -70 puts x at -50. The size is kept, not cut
    // to the box.
    EXPECT_EQ(box.Anchor({500, 500}, Align::kCenter).Rect(), (Rect{-50, -100, 500, 500}));
}

TEST_F(LayoutTest, BandsRunAlongAnEdgeAndInsetsNeverTurnASizeNegative) {
    const Box box(_parent);
    EXPECT_EQ(box.Top(64).Rect(), (Rect{0, 0, 400, 64}));
    EXPECT_EQ(box.Bottom(64).Rect(), (Rect{0, 236, 400, 64}));
    EXPECT_EQ(box.Left(60).Rect(), (Rect{0, 0, 60, 300}));
    EXPECT_EQ(box.Right(60).Rect(), (Rect{340, 0, 60, 300}));
    // Taking 300 from both sides of 400 would leave -200. The width stops at zero while the left
    // edge still moves to 300.
    EXPECT_EQ(box.Inset({300.0f, 10.0f}).Rect(), (Rect{300, 10, 0, 280}));
}

TEST_F(LayoutTest, ChildrenThatDoNotFitAreAMistakeAndOtherwiseShrinkInsideTheBox) {
    // 200 + 250 and two gaps of 25 ask for 500 of 400.
    auto overfull = [&] { return Row(_parent, {.gap = 25.0f}, {Fixed(200), Flex(), Fixed(250)}); };
    // A debug build has to die here with this message. With NDEBUG the macro merely runs the call,
    // and the block below checks the result.
    EXPECT_DEBUG_DEATH(overfull(), "do not fit");
#ifdef NDEBUG
    // Everything at four fifths, the flexible child empty.
    const auto [a, flexible, b] = overfull();
    // The factor is 400 / 500 and applies to gaps too: 160, a gap of 20, nothing, a gap of 20,
    // then 200, which ends exactly at 400.
    EXPECT_EQ(a.Rect(), (Rect{0, 0, 160, 300}));
    EXPECT_EQ(flexible.Rect(), (Rect{180, 0, 0, 300}));
    EXPECT_EQ(b.Rect(), (Rect{200, 0, 200, 300}));
#endif
}

TEST_F(LayoutTest, APlacedChildCoversItsBoxWhereverTheParentIs) {
    engine::Node& window = Place(Box(_parent).Anchor({200.0f, 100.0f}, Align::kCenter), "Window");
    const auto [left, right] = Row(window, {.padding = 10.0f, .gap = 20.0f}, {Flex(), Fixed(50)});
    engine::Node& button = Place(right, "Button");
    EXPECT_EQ(window.WorldRect(), (Rect{100, 100, 200, 100}));
    // In the window the button's box is 140, 10, 50 x 80. The window itself lies at 100, 100, and
    // WorldRect adds the two.
    EXPECT_EQ(button.WorldRect(), (Rect{240, 110, 50, 80}));
    EXPECT_EQ(Place(window, "Fill").WorldRect(), window.WorldRect());
    // A press pulse scales about the centre, so the button keeps its middle.
    button.GetTransform().scale = {0.5f, 0.5f};
    EXPECT_EQ(button.WorldRect().Center(), (engine::Vec2{265, 150}));
}

}  // namespace
}  // namespace deepvein::ui
