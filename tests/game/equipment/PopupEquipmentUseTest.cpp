/*
 * Drives the popup that offers time for one piece of equipment, by pressing its buttons and
 * reading its texts. A test opens it through PopupFactory, pays with a video or with gems, and
 * then compares the piece's timer, the gem balance, the reward popup and the last sound. Expected
 * figures come mostly from the piece's own data, so a change of prices or rewards needs no change
 * here. Mark is called just before the step whose sound is checked, to keep earlier sounds out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "framework/format/FormateTime.h"
#include "game/audio/GameSounds.h"
#include "game/core/Gem.h"
#include "game/equipment/EquipmentFactory.h"
#include "game/equipment/EquipmentUseItem.h"
#include "game/equipment/PopupEquipmentUse.h"
#include "game/popups/PopupFactory.h"
#include "tests/game/support/AdsTestKit.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// Ends with a slash so that a child's path can follow directly. It is a plain pointer, so one side
// of each + has to be a std::string.
constexpr const char* kPopup = "PopupCanvas/PopupEquipmentUse/Window/";

class PopupEquipmentUseTest : public testing::GameSceneFixture {
protected:
    EquipmentFactory& Factory() { return GetGame().Get<EquipmentFactory>(); }
    // The returned reference points at a component of the popup's node, so it must not be used
    // once the popup has closed.
    PopupEquipmentUse& Open(Equipment& piece) {
        PopupFactory::Instance()->EquipmentUse(piece);
        return *At("PopupCanvas/PopupEquipmentUse").GetComponent<PopupEquipmentUse>();
    }
    std::string Text(const std::string& path) { return TextAt(kPopup + path); }
};

TEST_F(PopupEquipmentUseTest, ShowsThePieceItsTwoOffersAndItsTime) {
    Equipment& gloves = Factory().Gloves();
    const EquipmentData& data = gloves.Data();
    // 3661 seconds is one hour, one minute and one second, which puts a 1 in each field of the
    // clock and shows the zero padding.
    gloves.AddWrapper(3661, "", false);
    Open(gloves);
    EXPECT_EQ(Text("Name"), "GLOVES");
    EXPECT_EQ(Text("Description"), "Gold per tap x" + std::to_string(data.Bonus));
    EXPECT_EQ(At(std::string(kPopup) + "Icon").GetComponent<engine::Image>()->Sprite(), data.Icon);
    EXPECT_EQ(Text("AdItem/Description"), "+" + std::to_string(data.AdsReward / 60) + " min");
    EXPECT_EQ(Text("GemItem/Description"), "+" + std::to_string(data.GemReward / 3600) + " hours");
    EXPECT_EQ(Text("GemItem/GemBtn/Cost"), std::to_string(data.GemCost));
    EXPECT_EQ(Text("Timer"), "01:01:01");
}

TEST_F(PopupEquipmentUseTest, AWatchedAdGrantsTheExtraSecondsItDoesNotName) {
    Equipment& rope = Factory().Rope();
    const EquipmentData& data = rope.Data();
    // With no extra seconds the sum below would equal the plain reward, and the test would prove
    // nothing about them.
    ASSERT_GT(data.ServerSynchronization, 0);
    Open(rope);
    testing::LoadVideos();
    Press(std::string(kPopup) + "AdItem/AdBtn");
    Mark();
    testing::CompleteShownVideo();
    // The timer gets both amounts, while the reward text below names only the advertised minutes.
    EXPECT_EQ(rope.Timer(), data.AdsReward + data.ServerSynchronization);
    EXPECT_EQ(TextAt("PopupCanvas/PopupReward/Window/Description"),
              std::to_string(data.AdsReward / 60) + " min");
    EXPECT_EQ(LastEffect(), "");  // an advertisement's grant is silent
}

TEST_F(PopupEquipmentUseTest, AnAdThatFailsOrIsNotReadyGrantsNothingAndSaysSo) {
    Equipment& respirator = Factory().Respirator();
    Open(respirator);
    testing::LoadVideos();
    Press(std::string(kPopup) + "AdItem/AdBtn");
    // Set after the press, so the failure sound belongs to the failed video and not to the button.
    Mark();
    testing::FailShownVideo();
    EXPECT_EQ(respirator.Timer(), 0);
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
}

TEST_F(PopupEquipmentUseTest, GemsPayForTheGemTimeAndTooFewOpenTheGemShop) {
    Equipment& helmet = Factory().Helmet();
    const EquipmentData& data = helmet.Data();
    Gem& gem = GetGame().Get<Gem>();
    // One gem short is the nearest refusal: balance and timer stay as they are, and the gem shop
    // opens.
    gem.Initialize(data.GemCost - 1);
    Open(helmet);
    Mark();
    Press(std::string(kPopup) + "GemItem/GemBtn");
    EXPECT_EQ(helmet.Timer(), 0);
    EXPECT_EQ(gem.Amount(), data.GemCost - 1);
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
    EXPECT_NE(At("PopupCanvas").Find("PopupGemShop"), nullptr);
    // The shop is removed and a frame run before the second try, which uses the same equipment
    // popup without opening it again.
    At("PopupCanvas/PopupGemShop").Destroy();
    Frame();

    // Exactly the price is enough and leaves zero. Unlike the video, gems add the named time with
    // no extra seconds.
    gem.Initialize(data.GemCost);
    Mark();
    Press(std::string(kPopup) + "GemItem/GemBtn");
    EXPECT_EQ(gem.Amount(), 0);
    EXPECT_EQ(helmet.Timer(), data.GemReward);
    EXPECT_EQ(TextAt("PopupCanvas/PopupReward/Window/Description"),
              std::to_string(data.GemReward / 3600) + " hours");
    EXPECT_EQ(LastEffect(), GameClip::kReward);
    EXPECT_EQ(Text("Timer"), FormateTime::GetFormate(data.GemReward, EnumTime::Hours));
}

TEST_F(PopupEquipmentUseTest, TheTimeCountsDownWhileOpenAndTheClosedPopupIsLetGo) {
    Equipment& safe = Factory().Safe();
    safe.AddWrapper(90000, "", false);
    PopupEquipmentUse& popup = Open(safe);
    // 90000 seconds is 25 hours: the hours run on past 24 and do not turn into days.
    EXPECT_EQ(Text("Timer"), "25:00:00");
    Advance(1.5);
    // The expected text is made from the live timer, so it does not depend on how many heartbeats
    // fell into the 1.5 seconds. The next check proves that at least one did.
    EXPECT_EQ(Text("Timer"), FormateTime::GetFormate(safe.Timer(), EnumTime::Hours));
    EXPECT_LT(safe.Timer(), 90000);
    popup.ClosePopup(false);
    Advance(1.5);  // heartbeats after the popup is gone reach nothing of it
    EXPECT_EQ(At("PopupCanvas").Find("PopupEquipmentUse"), nullptr);
}

}  // namespace
}  // namespace deepvein
