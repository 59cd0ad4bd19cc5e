/*
 * Checks the offers for time spent away, first as plain arithmetic and then through the popup
 * shown at the start of a game. The returning player's saved document sets the time away, the
 * income and the gems, and the popup turns them into a free, an ad and a gem offer. Each test
 * takes one way out of the popup and checks the gold, the sounds and whether the popup is still
 * there. Offers are read before claiming, because the popup and its items are gone afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "framework/format/FormateBigNums.h"
#include "game/audio/GameSounds.h"
#include "game/core/Gem.h"
#include "game/core/Gold.h"
#include "game/miners/MinersFactory.h"
#include "game/offline/OfflineEarningItem.h"
#include "game/offline/OfflineOffer.h"
#include "game/offline/PopupOfflineEarnings.h"
#include "game/popups/PopupFactory.h"
#include "tests/game/support/AdsTestKit.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

using testing::GameSceneFixture;

constexpr const char* kPopup = "PopupCanvas/PopupOfflineEarnings";

struct OfferCase {
    std::int32_t generatorBonus;
    const char* free;
    const char* ad;
    const char* gem;
};

TEST(OfflineOffer, AnHourAtTenGoldASecondWithEachMultiplierAndTheGenerator) {
    const OfflineSettings settings{2, 10, 5};  // ad x2, gems x5 for 10
    // 3600 seconds at 10 gold give 36,000, the free offer. The ad doubles it to 72,000 and the
    // gems make it 180,000. A generator bonus of 2 doubles all three.
    const OfferCase cases[] = {{1, "36.00K", "72.00K", "180.00K"},
                               {2, "72.00K", "144.00K", "360.00K"}};
    for (const OfferCase& c : cases) {
        // The offers come in the order free, ad, gem, so index 0 below is the free one and index 2
        // the gem one.
        const auto [free, ad, gem] = OfflineOffer::Offers(settings, 3600, 10, c.generatorBonus);
        EXPECT_EQ(FormateBigNums::GetFormate(free), c.free) << c.generatorBonus;
        EXPECT_EQ(FormateBigNums::GetFormate(ad), c.ad) << c.generatorBonus;
        EXPECT_EQ(FormateBigNums::GetFormate(gem), c.gem) << c.generatorBonus;
    }
    // No cap on the time away, and nothing for no time or no income.
    EXPECT_EQ(OfflineOffer::Offers(settings, 10LL * 365 * 86400, 1e300, 1)[0],
              BigValue(10.0 * 365 * 86400) * BigValue(1e300));
    EXPECT_EQ(OfflineOffer::Offers(settings, 0, 10, 2)[2], BigValue(0.0));
    EXPECT_EQ(OfflineOffer::Offers(settings, 3600, 0, 2)[2], BigValue(0.0));
}

class NewPlayerOfflineTest : public GameSceneFixture {
protected:
    NewPlayerOfflineTest() : GameSceneFixture(std::nullopt, {}, NewPlayer()) {}
};

TEST_F(NewPlayerOfflineTest, TheStartsPopupClosesAtOnceAndSilently) {
    EXPECT_EQ(GetScene().Find(kPopup), nullptr);
    Mark();
    // Opened by hand, since the one from the start is already gone. With nothing to offer it must
    // close within a frame, with no sound and no gold.
    PopupFactory::Instance()->OfflineEarnings();
    Frame();
    EXPECT_EQ(GetScene().Find(kPopup), nullptr);
    EXPECT_EQ(LastEffect(), "");
    EXPECT_EQ(GetGame().Get<Gold>().Amount(), BigValue(0.0));
}

// A player back after about an hour, with the first miner hired and a few gems.
class ReturningOfflineTest : public GameSceneFixture {
protected:
    ReturningOfflineTest() : GameSceneFixture(std::nullopt, {}, Document()) {}
    // Static, because the constructor calls it for the base class argument, before this object's
    // own part exists.
    static protocol::PlayerDocument Document() {
        protocol::PlayerDocument document = TutorialPassed();
        // Whole seconds since the epoch, moved back by 3600. The clock runs on until the game
        // reads it, so the time away is an hour or slightly more.
        document.System.LocalTime = std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count() -
                                    3600;
        // One miner at level 1 gives the income that the offers are multiplied from.
        document.Miners = {{1}};
        // Fewer gems than the gem offer costs, which the gem shop test depends on.
        document.Resources.Gem = 3;
        return document;
    }
    OfflineEarningItem& Item(const char* name) {
        return *At(std::string(kPopup) + "/Window/" + name).GetComponent<OfflineEarningItem>();
    }
    // The offer paid once since `before`, and the popup gone behind its reward popup; at most
    // one payout of the miners besides, if a clock heartbeat fell meanwhile.
    void ExpectPaidOnce(double before, const BigValue& offer) {
        const double gained = GetGame().Get<Gold>().Amount().ToDouble() - before;
        const double income = GetGame().Get<MinersFactory>().MinedPerSecond().ToDouble();
        EXPECT_GE(gained, offer.ToDouble() * (1 - 1e-9));
        EXPECT_LE(gained, (offer.ToDouble() + income) * (1 + 1e-9));
        EXPECT_EQ(GetScene().Find(kPopup), nullptr);
        EXPECT_TRUE(Visible("PopupCanvas/PopupReward"));
    }
};

TEST_F(ReturningOfflineTest, TheStartOffersTheTimeAwayAndTheFreeClaimPaysItOnce) {
    ASSERT_TRUE(Visible(kPopup));
    const auto& popup = *At(kPopup).GetComponent<PopupOfflineEarnings>();
    EXPECT_GT(popup.Profit(), BigValue(0.0));
    const std::string time = TextAt(std::string(kPopup) + "/Window/Time");
    EXPECT_NE(time.find("h"), std::string::npos) << time;
    const BigValue free = Item("FreeItem").RewardAmount();
    EXPECT_EQ(TextAt(std::string(kPopup) + "/Window/FreeItem/Description"),
              "+" + FormateBigNums::GetFormate(free));
    // Compared as displayed text, so differences below the shown digits do not matter.
    EXPECT_EQ(FormateBigNums::GetFormate(Item("AdItem").RewardAmount()),
              FormateBigNums::GetFormate(free * BigValue(2.0)));
    EXPECT_EQ(FormateBigNums::GetFormate(Item("GemItem").RewardAmount()),
              FormateBigNums::GetFormate(free * BigValue(5.0)));

    Mark();
    const double before = GetGame().Get<Gold>().Amount().ToDouble();
    ASSERT_NE(Press(std::string(kPopup) + "/Window/FreeItem/FreeBtn"), nullptr);
    At(kPopup).GetComponent<PopupOfflineEarnings>()->ClaimReward();  // the same frame: no more
    Frame();
    ExpectPaidOnce(before, free);
}

TEST_F(ReturningOfflineTest, ClosingThePopupTakesTheFreeOfferAsTheFreeButtonDoes) {
    ASSERT_TRUE(Visible(kPopup));
    // A copy, as the item it comes from is destroyed with the popup.
    const BigValue free = Item("FreeItem").RewardAmount();
    const double before = GetGame().Get<Gold>().Amount().ToDouble();
    Mark();
    const std::string close = std::string(kPopup) + "/Window/Header/CloseBtn";
    ASSERT_NE(Press(close), nullptr);
    Press(close);  // the same frame, before the popup is gone: no second grant
    Frame();
    ExpectPaidOnce(before, free);
    // A second close that got through would add sounds and raise this count.
    EXPECT_EQ(EffectsSinceMark(), 2);  // the reward popup's sound, then the close
    EXPECT_EQ(LastEffect(), GameClip::kClose);
}

TEST_F(ReturningOfflineTest, TooFewGemsOpenTheGemShopAndKeepThePopup) {
    ASSERT_TRUE(Visible(kPopup));
    Mark();
    ASSERT_NE(Press(std::string(kPopup) + "/Window/GemItem/GemBtn"), nullptr);
    Frame();
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
    EXPECT_NE(GetScene().Find("PopupCanvas/PopupGemShop"), nullptr);
    EXPECT_TRUE(Visible(kPopup));
    EXPECT_EQ(GetGame().Get<Gem>().Amount(), 3);
}

TEST_F(ReturningOfflineTest, AWatchedVideoPaysTheAdOfferSilentlyAndAFailedOneKeepsThePopup) {
    ASSERT_TRUE(Visible(kPopup));
    // A video has to be loaded before the ad button can show one.
    testing::LoadVideos();
    Frame();
    const BigValue offer = Item("AdItem").RewardAmount();
    Item("AdItem").Invalid();  // as a failed video does
    EXPECT_TRUE(Visible(kPopup));
    ASSERT_NE(Press(std::string(kPopup) + "/Window/AdItem/AdBtn"), nullptr);
    Frame();
    // Marked after the press, so only sounds from the end of the video onwards are looked at.
    Mark();
    testing::CompleteShownVideo();
    Frame();
    Frame();
    // The whole balance is compared and not a gain, so this relies on the game starting without
    // gold.
    EXPECT_EQ(FormateBigNums::GetFormate(GetGame().Get<Gold>().Amount()),
              FormateBigNums::GetFormate(offer));
    EXPECT_EQ(GetScene().Find(kPopup), nullptr);
    EXPECT_EQ(LastEffect(), "");  // neither the reward's nor the close sound
}

}  // namespace
}  // namespace deepvein
