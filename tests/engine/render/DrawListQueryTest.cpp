/*
 * Checks the questions that can be asked of a built frame: what a node drew, what lies at a point,
 * what overlaps a node and which texts do not fit. The fixture lays out a small scene and builds
 * one frame in its constructor; its tests then query that frame without building it again. Most
 * answers are compared as lists of node paths or names, so their order is tested too. The overflow
 * test has its own engine and a real font, because its expected results depend on true glyph
 * widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/backend/sdl/TtfTextMeasure.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/DrawListQuery.h"
#include "engine/render/FixedAdvanceTextMeasure.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {
namespace {

// The Image gives the node something to draw. The canvas has no such component, which is why it is
// missing from the answers below.
Node& Place(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
    Node& node = parent.CreateChild(name);
    node.GetTransform().position = position;
    node.GetTransform().size = size;
    node.AddComponent<Image>();
    return node;
}

// Keeps the order of the commands. A command whose node is gone becomes "?", so it shows as a
// mismatch instead of a null dereference.
std::vector<std::string> Paths(const std::vector<const DrawCommand*>& commands) {
    std::vector<std::string> paths;
    for (const DrawCommand* command : commands) {
        paths.push_back(command->LiveNode() != nullptr ? command->LiveNode()->Path() : "?");
    }
    return paths;
}

// A shop button under a list that clips it, and a popup window over part of the screen.
class DrawListQueryTest : public ::testing::Test {
protected:
    DrawListQueryTest() {
        canvas.GetTransform().size = kCanvasSize;
        list = &Place(canvas, "List", {0, -200}, {400, 200});
        list->SetClipsChildren(true);
        // Positions count from the parent's centre, y downward. The button's centre is 80 below
        // the list's and its half height is 40, so it ends at 120, 20 past the list's edge at 100.
        button = &Place(*list, "Button", {0, 80}, {200, 80});  // its bottom edge is cut away
        Place(*button, "Icon", {-60, 0}, {40, 40});
        // Spans x 50 to 250 from the canvas centre. The button spans -100 to 100 and its icon -80
        // to -40, so the popup covers part of the button and misses the icon.
        popup = &Place(canvas, "Popup", {150, -200}, {200, 300});
        Place(*popup, "Close", {80, -130}, {30, 30});
        builder.Build(engine.GetScene(), 1.0f, frame);
    }

    // The order of these members matters: canvas is created from engine, builder takes measure and
    // query takes frame. The query is made over a frame that is still empty, so it has to see what
    // Build puts there later.
    Engine engine;
    Node& canvas = engine.GetScene().CreateRoot("Canvas");
    Node* list = nullptr;
    Node* button = nullptr;
    Node* popup = nullptr;
    FixedAdvanceTextMeasure measure;
    DrawListBuilder builder{measure};
    DrawList frame;
    DrawListQuery query{frame};
};

TEST_F(DrawListQueryTest, WhatANodeDrewAloneOrWithItsSubtree) {
    EXPECT_EQ(Paths(query.Of(*button)), (std::vector<std::string>{"Canvas/List/Button"}));
    EXPECT_EQ(
        Paths(query.Of(*list, true)),
        (std::vector<std::string>{"Canvas/List", "Canvas/List/Button", "Canvas/List/Button/Icon"}));
}

TEST_F(DrawListQueryTest, WhatIsAtAPointTopmostFirstAndNotWhereItIsClippedAway) {
    const Rect listRect = list->WorldRect();
    const Rect buttonRect = button->WorldRect();
    // From the canvas centre this is x 70, y -110: inside the popup, the button and the list, but
    // clear of the icon and of Close.
    const Vec2 inside{buttonRect.x + 170, listRect.y + listRect.height - 10};
    EXPECT_EQ(Paths(query.At(inside)),
              (std::vector<std::string>{"Canvas/Popup", "Canvas/List/Button", "Canvas/List"}));
    // Here x is -90 and y is -90, which is 10 below the list and left of the popup.
    const Vec2 cutAway{buttonRect.x + 10, listRect.y + listRect.height + 10};
    // Without this check, an empty answer could just mean that the point missed the button.
    ASSERT_TRUE(buttonRect.Contains(cutAway));
    EXPECT_TRUE(query.At(cutAway).empty());
}

TEST_F(DrawListQueryTest, WhatCoversANodeAndWhatItCovers) {
    std::vector<std::string> over;
    std::vector<std::string> under;
    for (const DrawOverlap& overlap : query.Overlapping(*button)) {
        EXPECT_EQ(overlap.mine->LiveNode(), button);
        (overlap.otherOnTop ? over : under).push_back(overlap.other->LiveNode()->Path());
    }
    EXPECT_EQ(over, (std::vector<std::string>{"Canvas/List/Button/Icon", "Canvas/Popup"}));
    EXPECT_EQ(under, (std::vector<std::string>{"Canvas/List"}));

    // Taken with its subtree, the button's own icon no longer counts; the popup covers both.
    std::vector<std::string> coveredBy;
    for (const DrawOverlap& overlap : query.Overlapping(*button, true)) {
        if (overlap.otherOnTop) {
            coveredBy.push_back(overlap.mine->LiveNode()->Name() + " by " +
                                overlap.other->LiveNode()->Name());
        }
    }
    EXPECT_EQ(coveredBy, (std::vector<std::string>{"Button by Popup"}));
}

TEST_F(DrawListQueryTest, ADestroyedNodeIsNoLongerAnswered) {
    Node* icon = button->Find("Icon");
    ASSERT_EQ(query.Of(*icon).size(), 1u);
    // The frame is not rebuilt, so its commands outlive the nodes that drew them.
    engine.GetScene().Clear();
    Engine other;
    // A new node may be given the address of a destroyed one. Matching commands by bare address
    // could then credit it with drawing it never did.
    Node& fresh = other.GetScene().CreateRoot("Fresh");
    EXPECT_TRUE(query.Of(fresh).empty());
    EXPECT_TRUE(query.Overflows().empty());
}

// Texts in the game's own font (DejaVu Sans, as the window draws them): which do not fit.
TEST(DrawListOverflowTest, TextsLargerThanTheirBoxesInTheRealFont) {
    struct Case {
        const char* text;
        Vec2 box;
        bool wrap;
        bool overflowsWidth;
        bool overflowsHeight;
        bool fit = false;
        bool cut = false;  // fitted only by cutting it: reported though it fits its box
    };
    const Case cases[] = {
        {"Gold", {200, 40}, true, false, false},
        {"Miners dig deeper every day", {120, 40}, false, true, false},  // one line
        {"Miners dig deeper every day", {120, 200}, true, false, false},
        {"Miners dig deeper every day", {120, 40}, true, false, true},  // too many lines
        {"Unbreakableness", {60, 200}, true, true, false},              // a word wider than a line
        {"", {10, 10}, true, false, false},                             // draws nothing
        {"Miners dig deeper every day", {120, 40}, false, false, false, true, true},
        {"Miners dig", {120, 40}, false, false, false, true, false},  // shrinks, whole
    };
    Engine engine;
    Node& canvas = engine.GetScene().CreateRoot("Canvas");
    canvas.GetTransform().size = kCanvasSize;
    std::vector<const Node*> nodes;
    for (const Case& c : cases) {
        Node& node = canvas.CreateChild(c.text);
        node.GetTransform().size = c.box;
        auto& text = node.AddComponent<Text>();
        text.SetFontSize(24);
        text.SetWrap(c.wrap);
        text.SetFit(c.fit);
        text.SetValue(c.text);
        nodes.push_back(&node);
    }
    TtfTextMeasure font;
    DrawListBuilder builder(font);
    DrawList frame;
    builder.Build(engine.GetScene(), 1.0f, frame);
    const DrawListQuery query(frame);
    // Without the font no text would be drawn, and the cases below would fail for a misleading
    // reason.
    ASSERT_FALSE(query.Of(*nodes[0]).empty()) << "DejaVu Sans is missing (fonts-dejavu-core)";

    const std::vector<TextOverflow> overflows = query.Overflows();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const TextOverflow* found = nullptr;
        for (const TextOverflow& overflow : overflows) {
            // Stays null when no overflow belongs to this node, which is the expected result for
            // texts that fit.
            found = overflow.command->LiveNode() == nodes[i] ? &overflow : found;
        }
        SCOPED_TRACE(std::string(c.text) + (c.wrap ? " wrapped" : " on one line"));
        // Must stop the test on a mismatch, since the checks below describe an overflow that was
        // both expected and found.
        ASSERT_EQ(found != nullptr, c.overflowsWidth || c.overflowsHeight || c.cut);
        if (found != nullptr) {
            EXPECT_EQ(found->cut, c.cut);
            EXPECT_EQ(found->measured.x > c.box.x, c.overflowsWidth) << found->measured.x;
            EXPECT_EQ(found->measured.y > c.box.y, c.overflowsHeight) << found->measured.y;
            EXPECT_EQ(found->box, c.box);
        }
    }
}

}  // namespace
}  // namespace deepvein::engine
