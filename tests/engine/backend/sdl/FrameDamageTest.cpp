/*
 * Checks how FrameDamage compares two frames' draw lists and finds the rectangle to draw again.
 * Screen builds the same small frame from a Look, so two frames differ only in what a test sets
 * there. Between gives no value when there is nothing to redraw, and Widen enlarges a rectangle
 * over the sprites it cuts. Both take a callback that tells whether turning a command changes its
 * picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/FrameDamage.h"
#include "engine/render/DrawList.h"

namespace deepvein::engine {
namespace {

// What may differ between two frames of the small screen below.
struct Look {
    float barAmount = 0.5f;
    Color panelColor{0.3f, 0.3f, 0.3f, 1};
    bool text = false;  // a text between the sprite and the bar
    float spriteX = 140;
    float spriteRotation = 0;
    std::optional<Rect> barClip = std::nullopt;
};

// A backdrop, a panel, a sprite and a bar.
DrawList Screen(const Look& look) {
    DrawList list;
    // Each command is filled in before the next Add, so no reference is used after the list has
    // grown.
    DrawCommand& back = list.Add(DrawKind::Rect);
    back.rect = {0, 0, 540, 960};
    back.color = {0.1f, 0.1f, 0.1f, 1};
    DrawCommand& panel = list.Add(DrawKind::RoundedRect);
    panel.rect = {20, 20, 200, 60};
    panel.radius = 8;
    panel.color = look.panelColor;
    DrawCommand& sprite = list.Add(DrawKind::Sprite);
    sprite.rect = {look.spriteX, 370, 260, 260};
    sprite.pivot = sprite.rect.Center();
    sprite.rotation = look.spriteRotation;
    sprite.sprite = "icons/ore.svg";
    if (look.text) {
        // This moves the bar from index 3 to index 4. The text case still allows a damage of 60 at
        // most, so the unchanged bar must not count as changed.
        list.Add(DrawKind::Text).rect = {250, 300, 40, 20};
    }
    DrawCommand& bar = list.Add(DrawKind::Rect);
    bar.rect = {20, 900, 500, 20};
    bar.fill = FillMethod::Horizontal;
    bar.amount = look.barAmount;
    bar.clip = look.barClip;
    return list;
}

const FrameDamage::TurnShows kTurnsShow = [](const DrawCommand&) { return true; };
// Stands for sprites that look the same at every angle; for other kinds a turn still shows.
const FrameDamage::TurnShows kRoundSprites = [](const DrawCommand& command) {
    return command.kind != DrawKind::Sprite;
};

// Shared edges count as covered, so a rectangle covers itself.
bool Covers(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y &&
           outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

TEST(FrameDamageTest, TheSameFrameDamagesNothing) {
    EXPECT_FALSE(FrameDamage::Between(Screen({}), Screen({}), kTurnsShow));
}

TEST(FrameDamageTest, DamageCoversWhatChangedAndLittleElse) {
    struct Case {
        std::string name;
        Look after;
        Rect changed;   // must be drawn again
        float largest;  // the damage's largest side: a change stays local
    };
    // The limits leave a little room around the change. The sprite moving from x 140 to 150 spans
    // 140 to 410, which is 270 wide, against a limit of 300.
    const std::vector<Case> cases = {
        {"a bar fills", {.barAmount = 0.75f}, {20, 900, 500, 20}, 540},
        {"a panel's colour", {.panelColor = {1, 0, 0, 1}}, {20, 20, 200, 60}, 220},
        {"a text comes between others", {.text = true}, {250, 300, 40, 20}, 60},
        {"a sprite moves", {.spriteX = 150}, {140, 370, 270, 260}, 300},
    };
    for (const Case& c : cases) {
        const auto damage = FrameDamage::Between(Screen({}), Screen(c.after), kTurnsShow);
        ASSERT_TRUE(damage) << c.name;
        EXPECT_TRUE(Covers(*damage, c.changed)) << c.name;
        EXPECT_LE(std::max(damage->width, damage->height), c.largest) << c.name;
    }
}

TEST(FrameDamageTest, TurningDamagesOnlyWhereTheTurnShows) {
    const DrawList upright = Screen({});
    const DrawList turned = Screen({.spriteRotation = 30});
    // A sprite that looks the same turned: the same picture.
    EXPECT_FALSE(FrameDamage::Between(upright, turned, kRoundSprites));
    // Any other: its turned corners reach past the upright square.
    const auto damage = FrameDamage::Between(upright, turned, kTurnsShow);
    ASSERT_TRUE(damage);
    EXPECT_TRUE(Covers(*damage, {140, 370, 260, 260}));
    // A square of side 260 turned by 30 degrees is about 355 wide (260 * (0.866 + 0.5)), so 300
    // tells the turned bounds from the upright ones.
    EXPECT_GT(damage->width, 300.0f);
}

TEST(FrameDamageTest, AClipLimitsTheDamage) {
    const Rect clip{20, 900, 100, 20};
    const auto damage = FrameDamage::Between(Screen({.barClip = clip}),
                                             Screen({.barAmount = 1, .barClip = clip}), kTurnsShow);
    ASSERT_TRUE(damage);
    // The bar is 500 wide, but only the 100 inside the clip can change on screen.
    EXPECT_LE(damage->width, clip.width);
}

TEST(FrameDamageTest, WideningTakesInTheSpritesItCuts) {
    const DrawList frame = Screen({});
    // The rectangle starts at x 380 and the sprite ends at 400, so they overlap by 20 and the
    // whole sprite must be taken in.
    EXPECT_TRUE(
        Covers(FrameDamage::Widen(frame, {380, 500, 40, 40}, kTurnsShow), {140, 370, 260, 260}));
    // Away from every sprite it stays as it was.
    const Rect apart{20, 900, 50, 20};
    // This one lies on the bar, which is no sprite and so does not widen it.
    EXPECT_EQ(FrameDamage::Widen(frame, apart, kTurnsShow), apart);
}

}  // namespace
}  // namespace deepvein::engine
