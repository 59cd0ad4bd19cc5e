/*
 * Plays the bonuses popup in a whole game scene: a row's button asks for confirmation, Yes opens a
 * page, and the gems come only when the app regains focus or resumes. The tests press nodes by
 * path, then compare the gem balance, the visible nodes, the opened pages and the saved document.
 * The install check differs: its answer is handed straight to the row's callback. The starting
 * state is the player document given to the fixture's constructor, which is how the derived
 * fixtures begin with bonuses already granted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "framework/auth/IAuthificator.h"
#include "framework/localization/Localization.h"
#include "game/bonuses/BonusItem.h"
#include "game/bonuses/BonusesFactory.h"
#include "game/bonuses/FirstArgument.h"
#include "game/bonuses/PopupBonuses.h"
#include "game/core/Gem.h"
#include "game/core/SyncDataHolder.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

using testing::GameSceneFixture;

constexpr const char* kPopup = "PopupCanvas/PopupBonuses";
// The rows live inside the popup, so their paths lead somewhere only while it exists: open it
// before using them.
constexpr const char* kReview = "PopupCanvas/PopupBonuses/Window/Content/ReviewItem";
constexpr const char* kCommunity = "PopupCanvas/PopupBonuses/Window/Content/CommunityItem";
constexpr const char* kYes = "PopupCanvas/PopupConfirmation/Window/YesBtn";
constexpr const char* kNo = "PopupCanvas/PopupConfirmation/Window/NoBtn";
// Compared whole with what the game asked to open, so a change of either address in the game needs
// the same change here.
constexpr const char* kStore = "https://play.google.com/store/apps/details?id=com.deepvein.game";
constexpr const char* kCommunityPage = "https://discord.gg/deepvein";

class BonusesTest : public GameSceneFixture {
protected:
    // Takes the document by value and moves it on to the scene fixture, since the game reads it
    // while being set up; a test body would be too late to change it.
    explicit BonusesTest(std::optional<protocol::PlayerDocument> document = TutorialPassed())
        : GameSceneFixture(std::nullopt, {}, std::move(document)) {}

    // A failed ASSERT in a helper leaves only the helper, so the test itself goes on and may
    // report further failures that follow from the first.
    void OpenPopup() {
        ASSERT_NE(Press("GameCanvas/Ui/BonusesBtn"), nullptr);
        ASSERT_TRUE(Visible(kPopup));
    }
    // Stops at the open confirmation, with nothing opened or paid yet; the caller then presses
    // kYes or kNo.
    void Claim(const std::string& row) {
        ASSERT_NE(Press(row + "/RewardBonusBtn"), nullptr);
        ASSERT_TRUE(Visible("PopupCanvas/PopupConfirmation"));
    }
    // The player switches to the browser and back.
    void ComeBackFromTheBrowser() {
        // The frame between the two changes lets the game run while unfocused, so the second one
        // is a real return.
        _engine.SetFocused(false);
        Frame();
        _engine.SetFocused(true);
        Frame();
    }
    int Gems() { return GetGame().Get<Gem>().Amount(); }
    BonusesFactory& Bonuses() { return GetGame().Get<BonusesFactory>(); }
    // Returns a copy of the state at this moment, so call it again after each change instead of
    // keeping the result.
    protocol::BonusesSync Saved() {
        return GetGame().GetNode().GetComponent<SyncDataHolder>()->Data().GetSync().Bonuses;
    }
};

TEST_F(BonusesTest, TheReviewPaysOnceWhenThePlayerComesBackFromTheStorePage) {
    OpenPopup();
    EXPECT_EQ(TextAt(std::string(kReview) + "/RewardBonusBtn/Bonus"), "+50");
    EXPECT_FALSE(Visible(std::string(kReview) + "/CheckMark"));
    Claim(kReview);
    Press(kYes);
    Frame();
    ASSERT_EQ(_urls->Opened(), std::vector<std::string>{kStore});
    EXPECT_EQ(Gems(), 0);  // nothing before the return

    ComeBackFromTheBrowser();
    EXPECT_EQ(Gems(), 50);
    EXPECT_TRUE(Visible("PopupCanvas/PopupReward"));
    EXPECT_TRUE(Bonuses().Brodwick().Done());
    EXPECT_FALSE(Visible(std::string(kReview) + "/RewardBonusBtn"));
    EXPECT_TRUE(Visible(std::string(kReview) + "/CheckMark"));
    EXPECT_TRUE(Visible(std::string(kReview) + "/DoneText"));

    // Returns once more by each route, focus and resume. A reward that was not used up by the
    // first return would make the balance 100 or 150 instead of 50.
    ComeBackFromTheBrowser();
    _engine.Pause();
    _engine.Resume();
    EXPECT_EQ(Gems(), 50);
    EXPECT_TRUE(Saved().Brodwick.Done);
    // Guards against the flag being written to the wrong bonus, or to all of them.
    EXPECT_FALSE(Saved().Discord.Done);
}

TEST_F(BonusesTest, DecliningOpensNothingAndPaysNothing) {
    OpenPopup();
    Claim(kCommunity);
    Press(kNo);
    Frame();
    // Coming back without having opened the page must not pay: the reward depends on the confirmed
    // visit, not on regaining focus alone.
    ComeBackFromTheBrowser();
    EXPECT_TRUE(_urls->Opened().empty());
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(Visible(std::string(kCommunity) + "/RewardBonusBtn"));
}

TEST_F(BonusesTest, ThePhonesWayBackAResumeAlsoPays) {
    OpenPopup();
    Claim(kCommunity);
    Press(kYes);
    // No frame runs from here to the checks, so the resume itself has to pay and save.
    _engine.Pause();
    _engine.Resume();
    EXPECT_EQ(_urls->Opened(), std::vector<std::string>{kCommunityPage});
    EXPECT_EQ(Gems(), 50);
    // Once done, the community row offers a link button, because its page can be visited again.
    EXPECT_TRUE(Visible(std::string(kCommunity) + "/LinkBtn"));
    EXPECT_TRUE(Saved().Discord.Done);
}

// The cross-promotion row, which this game does not list, on the popup's first row.
TEST_F(BonusesTest, TheInstallCheckAnswersWithTheGemsOrTheirErrorPopup) {
    struct Case {
        EnumServerState state;
        bool installed;
        const char* errorKey;  // nullptr: granted
    };
    // The grant last: once done, the row opens the store page instead of asking.
    const Case cases[] = {{EnumServerState::Connected, false, "InstalledGameError"},
                          {EnumServerState::Error, false, "ServerConnectionError"},
                          {EnumServerState::Connected, true, nullptr}};
    const Localization& lang = GetGame().Lang();
    for (const Case& c : cases) {
        OpenPopup();
        auto& popup = *At(kPopup).GetComponent<PopupBonuses>();
        BonusItem& row = *At(kReview).GetComponent<BonusItem>();
        // Points the review row at another bonus, so the same node now runs the install check and
        // its path still finds it.
        row.Initialize(Bonuses().Felloway(), EnumBonus::DownloadGame, popup);
        // Taken before the offline attempt, so the comparisons below also prove that this attempt
        // paid nothing.
        const int before = Gems();
        // Offline there are no install records: the check answers Error at once.
        row.OpenLink();
        ASSERT_TRUE(Visible("PopupCanvas/PopupErrorSkip"));
        // Removes the offline error, so that a popup found after the callback can only be the
        // callback's own.
        At("PopupCanvas/PopupErrorSkip").Destroy();
        // Switched on by hand, so that finding it hidden below proves the callback turned it off.
        popup.SwitchIconLoad(true);

        row.OnInstallAndroidGameInfo(c.state, {c.installed});
        Frame();
        EXPECT_FALSE(Visible(std::string(kPopup) + "/Window/Content/IconLoad"));
        if (c.errorKey == nullptr) {
            // This bonus pays 100, not the 50 of the review and the community, so a balance of 0
            // becomes 100.
            EXPECT_EQ(Gems(), before + 100);
            EXPECT_TRUE(Bonuses().Felloway().Done());
            EXPECT_TRUE(Visible(std::string(kReview) + "/DoneBtn"));
            EXPECT_FALSE(Visible("PopupCanvas/PopupErrorSkip"));
        } else {
            EXPECT_EQ(Gems(), before);
            EXPECT_FALSE(Bonuses().Felloway().Done());
            // Both error texts are built the same way, with the player's email as the first
            // argument, so the expected text follows the language table instead of being spelled
            // out.
            EXPECT_EQ(TextAt("PopupCanvas/PopupErrorSkip/Window/Description"),
                      WithFirstArgument(lang.GetLocalized(c.errorKey), GetGame().Auth().Email()));
            At("PopupCanvas/PopupErrorSkip").Destroy();
        }
        EXPECT_TRUE(_urls->Opened().empty());  // the check opens nothing
        // Each round needs a fresh popup, and the frame after this lets the old one go, so that
        // the next OpenPopup and its paths meet the new one.
        At(kPopup).Destroy();
        Frame();
    }
}

// A player who has rated the game already and visited the community.
class BonusesDoneTest : public BonusesTest {
protected:
    // Document() has to be static: it is called for the base's argument, before any part of this
    // object is constructed.
    BonusesDoneTest() : BonusesTest(Document()) {}
    static protocol::PlayerDocument Document() {
        protocol::PlayerDocument document = TutorialPassed();
        document.Bonuses.Brodwick.Done = true;
        document.Bonuses.Discord.Done = true;
        return document;
    }
};

TEST_F(BonusesDoneTest, DoneFlagsComeFromTheDocumentAndADoneCommunityOpensAgainWithoutPaying) {
    EXPECT_TRUE(Bonuses().Brodwick().Done());
    EXPECT_FALSE(Bonuses().Felloway().Done());
    // Two bonuses are never offered, so the badge stays for them.
    EXPECT_TRUE(Visible("GameCanvas/Ui/BonusesBtn/BonueseNotification"));
    OpenPopup();
    EXPECT_FALSE(Visible(std::string(kReview) + "/RewardBonusBtn"));
    EXPECT_TRUE(Visible(std::string(kCommunity) + "/CheckMark"));
    // A done row asks for no confirmation: this press alone opens the page, without kYes.
    ASSERT_NE(Press(std::string(kCommunity) + "/LinkBtn"), nullptr);
    ComeBackFromTheBrowser();
    EXPECT_EQ(_urls->Opened(), std::vector<std::string>{kCommunityPage});
    EXPECT_EQ(Gems(), 0);
    // Compares all the bonus flags with the starting document, so a visit that changed any of them
    // would fail here.
    EXPECT_EQ(Saved(), Document().Bonuses);
}

class BonusesAllDoneTest : public BonusesTest {
protected:
    BonusesAllDoneTest() : BonusesTest(Document()) {}
    static protocol::PlayerDocument Document() {
        protocol::PlayerDocument document = TutorialPassed();
        // One entry for each bonus, in the order the struct declares them. A bonus added later
        // would keep its default here and might bring the badge back.
        document.Bonuses = {{true}, {true}, {true}, {true}};
        return document;
    }
};

TEST_F(BonusesAllDoneTest, WithEveryBonusGrantedTheBadgeIsGone) {
    EXPECT_FALSE(Visible("GameCanvas/Ui/BonusesBtn/BonueseNotification"));
}

// The headings and the catalogue's titles are keys held in data, which the language-table
// check cannot see in the code.
TEST_F(BonusesTest, EveryShippedTableNamesTheHeadingsAndEveryBonus) {
    Localization& lang = GetGame().Lang();
    for (const char* language : {"English", "German"}) {
        lang.SetLanguage(language);
        // Starts with the two headings; the loop adds the title key of each bonus in the
        // catalogue, including those the popup does not offer, so a new bonus is covered by
        // itself.
        std::vector<std::string> keys = {"ReviewBonus", "Community"};
        for (const Bonus& bonus : Bonuses().Bonuses()) {
            keys.push_back(bonus.Data().Name);
        }
        for (const std::string& key : keys) {
            // A brace in the answer is taken as the sign of a key without a text, so a title with
            // an argument such as {0} would fail as well.
            EXPECT_EQ(lang.GetLocalized(key).find('{'), std::string::npos)
                << language << " " << key;
        }
    }
}

}  // namespace
}  // namespace deepvein
