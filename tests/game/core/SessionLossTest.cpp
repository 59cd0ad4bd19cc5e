// A run whose sign-in is ended elsewhere mid-game: its progress is kept and only ever goes to
// the account it was loaded from, whoever signs in next.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/curl/CurlWebTransport.h"
#include "engine/web/WebClient.h"
#include "framework/auth/IAuthificator.h"
#include "framework/auth/IdentityRequests.h"
#include "framework/auth/RememberedSignIn.h"
#include "framework/values/BigValue.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "tests/game/core/StartupRig.h"

namespace deepvein {
namespace {

using testing::StartupRig;

constexpr const char* kLostPopup = "PopupCanvas/PopupSessionLost";

// Counts start-ups over the whole life of the rig. The log is not cleared by a scene reload, so a
// run that started over gives 2, which Started() alone could not tell from 1.
int Starts(StartupRig& rig) {
    int starts = 0;
    for (const std::string& line : rig.Log().Lines()) {
        starts += line == "[Info]: Application started" ? 1 : 0;
    }
    return starts;
}

bool HasPopup(StartupRig& rig, const std::string& name) {
    for (const std::string& popup : rig.Popups()) {
        if (popup == name) {
            return true;
        }
    }
    return false;
}

class SessionLossTest : public ::testing::Test {
protected:
    // Started and signed in as the rig's player, with a gold amount only this run has.
    void StartWithProgress() {
        _rig.Launch();
        ASSERT_TRUE(_rig.PumpUntil([&] { return _rig.Started(); }));
        // Kept because the tests need the first account's id after the session is lost or another
        // account has signed in.
        _uid = _rig.SignedInUid();
        ASSERT_FALSE(_uid.empty());
        Game::Instance()->Get<Gold>().Add(BigValue(777777.0), false, false);
    }

    // Another device signs this account out: its sign-in is revoked at the backend, this run's
    // session token and refresh token with it.
    void RevokeElsewhere() {
        // Must be read while the sign-in is still remembered, since the request below is made with
        // this very token.
        const auto token = _rig.Online().Remembered().Token();
        ASSERT_TRUE(token.has_value());
        // A client of its own, standing in for the other device. The rig polls only its own
        // client, so the wait below has to poll this one as well.
        engine::WebClient web(engine::CreateCurlWebTransport());
        engine::WebRequestHandle handle = web.Send(identity::EndSession(
            BackendAddress("http://127.0.0.1:" + std::to_string(_rig.Backend().Port())), *token));
        ASSERT_TRUE(_rig.PumpUntil([&] {
            web.Poll();
            return handle.IsDone();
        }));
        ASSERT_EQ(handle.Response().status, 204);
    }

    // The pause save meets the refused session; the sign-in finds it cannot be renewed.
    void SaveIntoTheLostSession() {
        _rig.GetEngine().Pause();
        // A paused engine runs no frames, so without resuming the wait below would never see the
        // popup.
        _rig.GetEngine().Resume();
        ASSERT_TRUE(_rig.PumpUntil([&] { return HasPopup(_rig, "PopupSessionLost"); }));
        EXPECT_TRUE(Game::Instance()->Auth().IsSessionLost());
        EXPECT_TRUE(_rig.Log().Contains("[Warning]: Session lost: " + _uid));
    }

    bool StoredHasTheRunsGold(const std::string& uid) {
        const auto stored = _rig.Stored(uid);
        // 777777 is 7.77777e5, hence the exponent 5. An amount of another magnitude in
        // StartWithProgress would need another text here. A player with no stored document gives
        // false.
        return stored && stored->Text.find("\"Gold\":{\"Exponent\":5") != std::string::npos;
    }

    StartupRig _rig;
    std::string _uid;
};

TEST_F(SessionLossTest, AnotherAccountSigningInStartsOverFromItsOwnDocument) {
    StartWithProgress();
    RevokeElsewhere();
    SaveIntoTheLostSession();
    // Nothing asks by itself; the popup's button does.
    EXPECT_FALSE(_rig.Chooser().IsOpen());
    EXPECT_FALSE(StoredHasTheRunsGold(_uid));

    // Scripted before the button is pressed, so the answer is ready when the sign-in asks for an
    // account.
    _rig.Chooser().Script(AccountCredentials{"other@example.com", testing::kPlayerPassword});
    ASSERT_TRUE(_rig.Press(std::string(kLostPopup) + "/Window/SignInBtn"));
    // The chooser is offered the address of the account that lost its session, although another
    // one is then picked.
    EXPECT_EQ(_rig.Chooser().LastSuggestedEmail(), testing::kPlayerEmail);
    ASSERT_TRUE(_rig.PumpUntil(
        [&] { return _rig.Log().Contains("[Info]: Signed in as another account: "); }));
    // The new run reads the other account's document: a new player.
    ASSERT_TRUE(_rig.PumpUntil([&] { return Starts(_rig) == 2; }));
    const std::string other = _rig.SignedInUid();
    ASSERT_NE(other, _uid);
    EXPECT_FALSE(Game::Instance()->Auth().IsSessionLost());
    // Less than the run's gold rather than an exact figure, so the test does not depend on what a
    // new player starts with.
    EXPECT_LT(Game::Instance()->Get<Gold>().Amount(), BigValue(777777.0));
    // Pausing makes the new run save. Only once that save is settled do the checks below prove
    // that the old gold reached neither document.
    _rig.GetEngine().Pause();
    ASSERT_TRUE(_rig.SettleSavesWhilePaused());
    ASSERT_TRUE(_rig.Stored(other).has_value());
    EXPECT_FALSE(StoredHasTheRunsGold(other)) << _rig.Stored(other)->Text;
    EXPECT_FALSE(StoredHasTheRunsGold(_uid));
}

TEST_F(SessionLossTest, TheSameAccountSigningInAgainSavesTheKeptProgress) {
    StartWithProgress();
    RevokeElsewhere();
    SaveIntoTheLostSession();

    _rig.Chooser().Script(AccountCredentials{testing::kPlayerEmail, testing::kPlayerPassword});
    ASSERT_TRUE(_rig.Press(std::string(kLostPopup) + "/Window/SignInBtn"));
    // No second pause is needed: signing in again is enough to send the progress the run still
    // holds.
    ASSERT_TRUE(_rig.PumpUntil([&] { return StoredHasTheRunsGold(_uid); }));
    EXPECT_TRUE(_rig.Log().Contains("[Info]: Signed in again: " + _uid));
    EXPECT_FALSE(HasPopup(_rig, "PopupSessionLost"));
    EXPECT_FALSE(_rig.GetPlatform().TakeSceneReloadRequest());
}

TEST_F(SessionLossTest, SigningOutFromThePopupAsksFirstAndLeavesTheProgressUnsaved) {
    StartWithProgress();
    RevokeElsewhere();
    SaveIntoTheLostSession();

    ASSERT_TRUE(_rig.Press(std::string(kLostPopup) + "/Window/SignOutBtn"));
    ASSERT_TRUE(HasPopup(_rig, "PopupConfirmation"));
    // Checked before Yes is pressed, because the log keeps its lines and could not show afterwards
    // when the sign-out happened.
    EXPECT_FALSE(_rig.Log().Contains("Authorization sign out"));
    ASSERT_TRUE(_rig.Press("PopupCanvas/PopupConfirmation/Window/YesBtn"));
    // The restarted game asks for an account while frames are pumped, so the answer has to be
    // scripted before the wait.
    _rig.Chooser().Script(AccountCredentials{testing::kPlayerEmail, testing::kPlayerPassword});
    ASSERT_TRUE(_rig.PumpUntil([&] { return Starts(_rig) == 2; }));
    EXPECT_TRUE(_rig.Log().Contains("[Info]: Authorization sign out"));
    // The same account is back, so the missing gold below means the progress was dropped, not that
    // it sits under another id.
    EXPECT_EQ(_rig.SignedInUid(), _uid);
    EXPECT_FALSE(HasPopup(_rig, "PopupSessionLost"));
    EXPECT_TRUE(_rig.Log().Contains("[Warning]: Signing out with the progress left unsaved"));
    _rig.GetEngine().Pause();
    ASSERT_TRUE(_rig.SettleSavesWhilePaused());
    EXPECT_FALSE(StoredHasTheRunsGold(_uid));
}

}  // namespace
}  // namespace deepvein
