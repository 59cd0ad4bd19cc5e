/*
 * Runs the sign-in component against a backend rig, from the first choice of an account through
 * return, renewal and sign-out to failed attempts. A test builds an AuthStack, scripts what the
 * account chooser will answer, starts the component and pumps the rig until an event or log line
 * appears. Results are then read from the captured log, the event counter, the chooser and the
 * remembered token's file. Scripts and settings have to be in place before Initialize. Resetting
 * the scene stands for a reload, after which a new component is added to the same stack or to a
 * new one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "framework/auth/FirebaseAuthificator.h"
#include "framework/auth/IdentityRequests.h"
#include "tests/engine/support/CapturedLog.h"
#include "tests/framework/support/AuthStack.h"
#include "tests/framework/support/BackendRig.h"

namespace deepvein {
namespace {

using testing::AuthStack;
using testing::BackendRig;
using testing::kPassword;

class FirebaseAuthificatorTest : public ::testing::Test {
protected:
    // Subscribes before Initialize, so an event raised during the start is counted too. The
    // counter is not reset here.
    FirebaseAuthificator& Listen(AuthStack& stack, AuthSettings settings = {}) {
        FirebaseAuthificator& auth = stack.AddAuthificator(std::move(settings));
        _authEvents = auth.AuthEvent().Subscribe([this] { ++_authEventCount; });
        auth.Initialize();
        return auth;
    }

    // The lines from the first one containing `first` on, in order, skipping others between.
    bool InOrder(const std::vector<std::string>& parts) const {
        // `next` moves by at most one per line. Looking for A and C in the lines A, B, C takes it
        // from 0 to 1, 1 and 2, a match; in C, A it stops at 1.
        std::size_t next = 0;
        for (const auto& line : _log.Lines()) {
            if (next < parts.size() && line.find(parts[next]) != std::string::npos) {
                ++next;
            }
        }
        return next == parts.size();
    }

    std::string FileText(const std::filesystem::path& file) const {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Declared first, so it exists before the rig is built and until the rig is gone.
    engine::testing::CapturedLog _log;
    BackendRig _rig;
    int _authEventCount = 0;
    engine::Subscription _authEvents;
};

TEST_F(FirebaseAuthificatorTest, ANewPlayerChoosesAnAccountAndIsSignedIn) {
    AuthStack stack(_rig);
    // Typed with capitals on purpose: the component has to report the address in lower case.
    stack.Chooser().Script(AccountCredentials{"Ann@Example.com", kPassword});
    FirebaseAuthificator& auth = Listen(stack);
    ASSERT_TRUE(_rig.PumpUntil([&] { return _authEventCount > 0; }));

    EXPECT_EQ(auth.Email(), "ann@example.com");
    EXPECT_FALSE(auth.AuthUID().empty());
    // The steps are checked in order, from the platform's token to the exchange for a user of the
    // service.
    EXPECT_TRUE(
        InOrder({"[Info]: Authorization platform", "[Info]: Authorization request with google",
                 "[Info]: Id token received", "[Info]: Authorization request with credential",
                 "[Info]: Signed in: " + auth.AuthUID()}));
    EXPECT_EQ(stack.Chooser().OpenCount(), 1u);

    // Remembered in a file only the user can read, and never written to the log.
    stack.Remembered().Flush();
    struct stat info {};
    ASSERT_EQ(::stat(stack.RememberFile().c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    const std::string token = stack.Remembered().Token().value_or("");
    // An empty token would be found in every line, so the loop below would fail without showing
    // the real cause.
    ASSERT_FALSE(token.empty());
    // The file holds the token and a line break, nothing else.
    EXPECT_EQ(FileText(stack.RememberFile()), token + "\n");
    for (const auto& line : _log.Lines()) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
        EXPECT_EQ(line.find(stack.Service().SessionToken()), std::string::npos) << line;
    }
}

TEST_F(FirebaseAuthificatorTest, AReturningPlayerIsSignedInWithoutTheChooser) {
    std::string uid;
    {
        AuthStack first(_rig);
        uid = first.SignIn("bob@example.com").AuthUID();
        first.Remembered().Flush();
        // The scene is reset while `first` still exists, before the services it owns are
        // destroyed.
        _rig.ResetScene();
    }
    // A new process: the services start again from the file.
    AuthStack second(_rig);
    FirebaseAuthificator& auth = Listen(second);
    ASSERT_TRUE(_rig.PumpUntil([&] { return _authEventCount > 0; }));

    EXPECT_EQ(auth.AuthUID(), uid);
    // The first stack signed in without Listen, so the counter covers the second stack alone.
    EXPECT_EQ(_authEventCount, 1);
    EXPECT_EQ(second.Chooser().OpenCount(), 0u);
    EXPECT_TRUE(_log.Contains("[Info]: Signed in: " + uid));
}

TEST_F(FirebaseAuthificatorTest, ARepeatedNotificationOfTheSameUserChangesNothing) {
    AuthStack stack(_rig);
    stack.Chooser().Script(AccountCredentials{"cid@example.com", kPassword});
    Listen(stack);
    ASSERT_TRUE(_rig.PumpUntil([&] { return _authEventCount > 0; }));
    // Taken as a baseline: the repeated notification must not add a single log line.
    const std::size_t lines = _log.Lines().size();

    // Another listener makes the service notify everyone again.
    engine::Subscription other = stack.Service().SubscribeStateChanged([] {});
    // No change is expected, so there is nothing to wait for; a fixed span gives a wrong reaction
    // time to show.
    _rig.Pump(0.2);

    EXPECT_EQ(_authEventCount, 1);
    EXPECT_EQ(_log.Lines().size(), lines);
}

TEST_F(FirebaseAuthificatorTest, SignOutRevokesForgetsReloadsAndTheNextStartAsksAgain) {
    AuthStack stack(_rig);
    FirebaseAuthificator& auth = stack.SignIn("dee@example.com");
    // Read before SignOut, which forgets the token. It is needed later to show that the backend
    // refuses it.
    const std::string refreshToken = stack.Remembered().Token().value_or("");

    auth.SignOut();
    stack.Remembered().Flush();

    EXPECT_TRUE(_log.Contains("[Info]: Authorization sign out"));
    EXPECT_TRUE(_rig.GetPlatform().TakeSceneReloadRequest());
    EXPECT_FALSE(std::filesystem::exists(stack.RememberFile()));
    EXPECT_FALSE(stack.Service().CurrentUser().has_value());
    EXPECT_TRUE(stack.Service().SessionToken().empty());
    // The revocation went out without anyone waiting: the old refresh token is spent.
    ASSERT_TRUE(_rig.PumpUntil([this] { return _rig.Web().PendingCount() == 0; }));
    std::optional<engine::WebResponse> refused;
    // Sends the old token straight to the backend. A 401 shows that it was revoked there and not
    // just deleted on this side. The handle is kept because dropping it would cancel the request.
    auto request = _rig.Web().Send(identity::RefreshSession(_rig.Address(), refreshToken),
                                   [&](const engine::WebResponse& r) { refused = r; });
    ASSERT_TRUE(_rig.PumpUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(refused->status, 401);

    // The reloaded scene's sign-in finds nobody and opens an empty account choice.
    _rig.ResetScene();
    FirebaseAuthificator& again = stack.AddAuthificator();
    // The stack and its chooser stay the same across the reload, so the new opening shows as a
    // rise over this number.
    const std::size_t opened = stack.Chooser().OpenCount();
    again.Initialize();
    ASSERT_TRUE(_rig.PumpUntil([&] { return stack.Chooser().OpenCount() > opened; }));
    // The address of the player who signed out must not be offered again.
    EXPECT_TRUE(stack.Chooser().LastSuggestedEmail().empty());
    EXPECT_TRUE(_log.Contains("[Info]: Authorization platform"));
}

TEST_F(FirebaseAuthificatorTest, CancellingTheChoiceWarnsAndWaits) {
    AuthStack stack(_rig);
    // An empty answer stands for a player who leaves the choice without picking an account.
    stack.Chooser().Script(std::nullopt);
    Listen(stack);
    ASSERT_TRUE(_rig.PumpUntil([this] { return _log.Contains("Authentication was canceled"); }));
    // Pumps on after the warning, so that a chooser opened again by itself would raise the count
    // above 1.
    _rig.Pump(0.5);

    EXPECT_TRUE(_log.Contains("[Warning]: Authentication was canceled"));
    EXPECT_EQ(stack.Chooser().OpenCount(), 1u);
    EXPECT_EQ(_authEventCount, 0);
}

TEST_F(FirebaseAuthificatorTest, AWrongPasswordShowsTheErrorAndAsksAgainAtOnce) {
    AuthStack stack(_rig);
    stack.SignIn("eve@example.com");  // the account exists with kPassword
    // Leaves the account on the backend but nobody signed in, so the component has to ask.
    stack.Service().SignOut();
    _rig.ResetScene();

    // The answers are used in the order they are scripted: the wrong password first, then the
    // right one. The auth event can come only after the second, hence two openings.
    stack.Chooser().Script(AccountCredentials{"eve@example.com", "not the password"});
    stack.Chooser().Script(AccountCredentials{"eve@example.com", kPassword});
    const std::size_t opened = stack.Chooser().OpenCount();
    Listen(stack);
    ASSERT_TRUE(_rig.PumpUntil([&] { return _authEventCount > 0; }));

    EXPECT_EQ(stack.Chooser().OpenCount() - opened, 2u);
    EXPECT_TRUE(_log.Contains("[Error]: Authentication got Error: WrongPassword "));
    // The second question said why and kept the e-mail typed.
    EXPECT_EQ(stack.Chooser().LastSuggestedEmail(), "eve@example.com");
    ASSERT_TRUE(stack.Chooser().LastFailure().has_value());
    // The log names the exact error, while the chooser is given the broader WrongCredentials.
    EXPECT_EQ(stack.Chooser().LastFailure()->problem, SignInProblem::WrongCredentials);
}

TEST_F(FirebaseAuthificatorTest, TheDeveloperAccountSignsInWithoutTheChooser) {
    AuthStack stack(_rig);
    AuthSettings settings;
    settings.developerEmail = "dev@example.com";
    settings.developerPassword = kPassword;
    FirebaseAuthificator& auth = Listen(stack, settings);
    // No answer was scripted for the chooser, so this sign-in has to come from the settings alone.
    ASSERT_TRUE(_rig.PumpUntil([&] { return _authEventCount > 0; }));

    EXPECT_EQ(auth.Email(), "dev@example.com");
    EXPECT_EQ(stack.Chooser().OpenCount(), 0u);
    EXPECT_TRUE(_log.Contains("[Info]: Authorization request with email and password"));
}

TEST_F(FirebaseAuthificatorTest, AFailedDeveloperSignInIsAnErrorLineWithoutRetry) {
    AuthStack stack(_rig);
    AuthSettings settings;
    // A malformed address, so the attempt is bound to fail.
    settings.developerEmail = "not an e-mail";
    settings.developerPassword = kPassword;
    Listen(stack, settings);
    ASSERT_TRUE(_rig.PumpUntil(
        [this] { return _log.Contains("SignIn with email and password encountered an error: "); }));
    // Gives a retry time to appear in the log before the attempts are counted.
    _rig.Pump(0.5);

    EXPECT_EQ(_authEventCount, 0);
    int attempts = 0;
    for (const auto& line : _log.Lines()) {
        // Compares the whole line, so the error line, which contains similar words, is not counted
        // as an attempt.
        attempts += line == "[Info]: Authorization request with email and password" ? 1 : 0;
    }
    EXPECT_EQ(attempts, 1);
}

TEST_F(FirebaseAuthificatorTest, TheSessionIsRenewedBeforeItExpires) {
    AuthStack stack(_rig);
    stack.SignIn("fay@example.com");
    // Kept to recognise the renewal, which replaces the refresh token as well as the session.
    const std::string refresh = stack.Remembered().Token().value_or("");

    // Moves the stack's clock forward by 14 minutes 30 seconds instead of waiting that long.
    stack.now += std::chrono::minutes(14) + std::chrono::seconds(30);
    ASSERT_TRUE(_rig.PumpUntil([&] { return stack.Remembered().Token() != refresh; }));

    // The new refresh token is remembered; the session is the service's newest.
    stack.Remembered().Flush();
    EXPECT_EQ(FileText(stack.RememberFile()), *stack.Remembered().Token() + "\n");
    EXPECT_FALSE(stack.Service().SessionToken().empty());
    EXPECT_TRUE(stack.Service().CurrentUser().has_value());
}

TEST_F(FirebaseAuthificatorTest, ASecondInitializeKeepsThePickersConfiguration) {
    AuthStack stack(_rig);
    // The picker has no configuration until the first Initialize supplies one.
    EXPECT_EQ(stack.Picker().Configuration(), nullptr);
    AuthSettings first;
    first.webClientId = "first-client";
    stack.AddAuthificator(first).Initialize();
    ASSERT_NE(stack.Picker().Configuration(), nullptr);
    EXPECT_EQ(stack.Picker().Configuration()->webClientId, "first-client");
    EXPECT_FALSE(stack.Picker().Configuration()->useGameSignIn);
    EXPECT_TRUE(stack.Picker().Configuration()->requestIdToken);
    EXPECT_TRUE(stack.Picker().Configuration()->requestEmail);

    // The scene reloaded after a sign-out builds a new component with other settings.
    _rig.ResetScene();
    AuthSettings second;
    second.webClientId = "second-client";
    stack.AddAuthificator(second).Initialize();
    ASSERT_NE(stack.Picker().Configuration(), nullptr);
    // The picker belongs to the stack and outlives the scene, so the first configuration stays and
    // the second client id is ignored.
    EXPECT_EQ(stack.Picker().Configuration()->webClientId, "first-client");
}

TEST(AuthSettingsTest, TheDeveloperAccountComesOnlyFromSettings) {
    // The lookup function is passed in, so the test does not touch the real environment. A null
    // result stands for a variable that is not set.
    const auto none =
        AuthSettings::FromEnvironment([](const char*) -> const char* { return nullptr; });
    EXPECT_FALSE(none.HasDeveloperAccount());
    EXPECT_TRUE(none.developerEmail.empty());
    EXPECT_TRUE(none.developerPassword.empty());

    const auto set = AuthSettings::FromEnvironment([](const char* name) -> const char* {
        const std::string key = name;
        // Names other than these two are reported as not set.
        return key == "DEEPVEIN_DEV_EMAIL"      ? "a@b.c"
               : key == "DEEPVEIN_DEV_PASSWORD" ? "pw"
                                                : nullptr;
    });
    EXPECT_TRUE(set.HasDeveloperAccount());
    EXPECT_EQ(set.developerEmail, "a@b.c");
}

}  // namespace
}  // namespace deepvein
