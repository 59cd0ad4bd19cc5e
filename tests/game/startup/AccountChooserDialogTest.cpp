/*
 * Tests the sign-in dialog by opening it with a suggested address and perhaps a failure, then
 * typing, pressing buttons or sending keys, and reading its texts and its answer. Ask opens the
 * dialog and runs a frame; its callback counts answers in _answers and keeps the latest in
 * _answer. An accepted answer leaves the dialog up with its sign-in button disabled until Close or
 * a further Ask. The other helpers look up nodes inside the dialog, so they need it to be open.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/startup/AccountChooserDialog.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// On the game scene, whose popup layer the dialog opens in.
class AccountChooserDialogTest : public testing::GameSceneFixture {
protected:
    // May be called while the dialog is still up, which is how a failed sign-in is reported back
    // to it. The callback holds this fixture, and the dialog is a member of it.
    void Ask(const std::string& suggestion = {}, std::optional<SignInFailure> failure = {}) {
        _dialog.Open({suggestion, failure}, [this](std::optional<AccountCredentials> answer) {
            ++_answers;
            _answer = std::move(answer);
        });
        _engine.Frame(1.0 / 60);
    }
    engine::InputField& Field(const std::string& name) {
        return *_dialog.Dialog()->Find("Window/" + name)->GetComponent<engine::InputField>();
    }
    std::string Message() {
        return _dialog.Dialog()->Find("Window/Message")->GetComponent<engine::Text>()->Value();
    }
    bool Interactable(const std::string& button) {
        return _dialog.Dialog()
            ->Find("Window/" + button)
            ->GetComponent<engine::Button>()
            ->Interactable();
    }
    // Reads the text drawn in the field, while Field().Value() gives what was typed. For the
    // password the two differ.
    std::string Shown(const std::string& name) {
        return _dialog.Dialog()
            ->Find("Window/" + name + "/Text")
            ->GetComponent<engine::Text>()
            ->DisplayedText();
    }
    // Takes a name under the dialog's Window and hides the fixture's Press, which takes a full
    // path. The press goes through pointer input at the node's centre, so it also works for
    // clicking into a field.
    void Press(const std::string& button) {
        engine::Node* node = _dialog.Dialog()->Find("Window/" + button);
        engine::PointerInput::Press(_engine.GetScene(), node->WorldRect().Center());
        _engine.Frame(1.0 / 60);
    }

    AccountChooserDialog _dialog{_engine};
    // The count is what tells a cancel from no answer at all, since _answer is empty in both
    // cases.
    int _answers = 0;
    std::optional<AccountCredentials> _answer;
};

TEST_F(AccountChooserDialogTest, SignInAnswersWithWhatWasTypedAndNeverShowsThePassword) {
    Ask("digger@example.com");
    ASSERT_NE(_dialog.Dialog(), nullptr);
    EXPECT_EQ(_dialog.Dialog()->Path(), "PopupCanvas/AccountChooser");
    EXPECT_EQ(Field("Email").Value(), "digger@example.com");
    // With an address suggested, typing starts at the password. Without one it starts at the
    // address, as the keyboard test checks.
    EXPECT_TRUE(Field("Password").Focused());
    Field("Password").Type("s\u00e9cret pass");
    // One bullet per character, not per byte: the password has 11 characters, and its accented
    // letter takes two bytes in UTF-8.
    EXPECT_EQ(Shown("Password"),
              "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    Press("SignInBtn");
    ASSERT_EQ(_answers, 1);
    ASSERT_TRUE(_answer.has_value());
    EXPECT_EQ(_answer->email, "digger@example.com");
    EXPECT_EQ(_answer->password, "s\u00e9cret pass");
    // Up while the sign-in runs, taking no second answer; the sign-in closes it when it succeeds.
    ASSERT_NE(_dialog.Dialog(), nullptr);
    EXPECT_FALSE(Interactable("SignInBtn"));
    EXPECT_EQ(Message(), "Signing in...");
    // The disabled button must not call the callback a second time, so the count stays at 1.
    Press("SignInBtn");
    EXPECT_EQ(_answers, 1);
    _dialog.Close();
    _engine.Frame(1.0 / 60);
    EXPECT_EQ(_engine.GetScene().Find("PopupCanvas/AccountChooser"), nullptr);
}

TEST_F(AccountChooserDialogTest, AFailedSignInComesBackWithItsReasonAndTheTypedEmail) {
    Ask();
    Field("Email").Type("digger@example.com");
    Field("Password").Focus();
    Field("Password").Type("not the password");
    Press("SignInBtn");
    ASSERT_EQ(_answers, 1);
    // Kept to show below that the second Ask reuses this node instead of building a new dialog.
    engine::Node* shown = _dialog.Dialog();

    Ask("digger@example.com", SignInFailure{SignInProblem::WrongCredentials});
    EXPECT_EQ(_dialog.Dialog(), shown);  // the same dialog, never closed in between
    EXPECT_EQ(Field("Email").Value(), "digger@example.com");
    // The password is cleared while the address stays, so the player can retype it at once in the
    // focused field.
    EXPECT_EQ(Field("Password").Value(), "");
    EXPECT_TRUE(Field("Password").Focused());
    EXPECT_TRUE(Interactable("SignInBtn"));
    EXPECT_EQ(Message(), "Wrong e-mail or password.");
}

TEST_F(AccountChooserDialogTest, EachFailureIsExplainedInThePlayersLanguage) {
    struct Case {
        SignInFailure failure;
        std::string english;
    };
    // TooManyAttempts has two wordings: without a waiting time it says "later", and with 300
    // seconds it gives 5 minutes as "05m 00s".
    const Case cases[] = {
        {{SignInProblem::WrongCredentials}, "Wrong e-mail or password."},
        {{SignInProblem::PasswordLength}, "The password needs 8 to 1024 characters."},
        {{SignInProblem::EmailForm}, "Enter an e-mail address such as name@example.com."},
        {{SignInProblem::TooManyAttempts}, "Too many attempts. Please try again later."},
        {{SignInProblem::TooManyAttempts, 300}, "Too many attempts. Please try again in 05m 00s."},
        {{SignInProblem::Unreachable},
         "The server cannot be reached. Check your connection and try again."},
        {{SignInProblem::Refused}, "The sign-in did not work. Please try again."},
    };
    for (const Case& c : cases) {
        // Called on the class, so the wording can be checked without opening a dialog.
        EXPECT_EQ(AccountChooserDialog::Explain(c.failure), c.english);
    }
    GetGame().Lang().SetLanguage("German");
    EXPECT_EQ(AccountChooserDialog::Explain({SignInProblem::WrongCredentials}),
              "E-Mail-Adresse oder Passwort ist falsch.");
}

TEST_F(AccountChooserDialogTest, SignInWithAnEmptyFieldSaysWhatIsMissing) {
    Ask();
    Press("SignInBtn");
    // Both fields are empty here and the address is asked for first. Once it is filled in, the
    // message moves on to the password, and neither press counts as an answer.
    EXPECT_EQ(Message(), "Enter an e-mail address such as name@example.com.");
    Field("Email").Type("digger@example.com");
    Press("SignInBtn");
    EXPECT_EQ(_answers, 0);
    EXPECT_EQ(Message(), "The password needs 8 to 1024 characters.");
    EXPECT_NE(_dialog.Dialog(), nullptr);
}

TEST_F(AccountChooserDialogTest, CancelAnswersNothingAndCloseWithdrawsWithoutAnswer) {
    Ask();
    Press("CancelBtn");
    // A cancel does call the callback, with an empty optional.
    EXPECT_EQ(_answers, 1);
    EXPECT_FALSE(_answer.has_value());

    Ask();
    _dialog.Close();
    _engine.Frame(1.0 / 60);
    // Still 1 from the cancel above: Close takes the second dialog away without calling the
    // callback.
    EXPECT_EQ(_answers, 1);
    EXPECT_EQ(_engine.GetScene().Find("PopupCanvas/AccountChooser"), nullptr);
}

// The keyboard as a player uses it: Tab from the address to the password, Enter to sign in.
TEST_F(AccountChooserDialogTest, TabMovesOnAndEnterSignsInFromEitherField) {
    Ask();
    ASSERT_TRUE(Field("Email").Focused());
    Field("Email").Type("digger@example.com");
    Field("Email").Press(engine::EditKey::Enter);  // no password yet: it asks for one
    EXPECT_EQ(_answers, 0);
    EXPECT_TRUE(Field("Password").Focused());
    Field("Password").Press(engine::EditKey::BackTab);
    EXPECT_TRUE(Field("Email").Focused());
    EXPECT_FALSE(Field("Password").Focused());
    Field("Email").Press(engine::EditKey::Tab);
    // Only four characters, fewer than the 8 named in the password message, and still passed on as
    // an answer. An empty password is stopped in the dialog, a short one is not.
    Field("Password").Type("pass");
    Field("Password").Press(engine::EditKey::Enter);
    ASSERT_EQ(_answers, 1);
    ASSERT_TRUE(_answer.has_value());
    EXPECT_EQ(_answer->email, "digger@example.com");
    EXPECT_EQ(_answer->password, "pass");
}

TEST_F(AccountChooserDialogTest, EscapeCancelsAndAClickMovesTheFocus) {
    Ask("digger@example.com");
    ASSERT_TRUE(Field("Password").Focused());
    Press("Email");
    EXPECT_TRUE(Field("Email").Focused());
    EXPECT_FALSE(Field("Password").Focused());
    // Escape inside a field counts as a cancel: one answer, and it is empty.
    Field("Email").Press(engine::EditKey::Escape);
    EXPECT_EQ(_answers, 1);
    EXPECT_FALSE(_answer.has_value());
}

// The longest address the identity service takes, typed in full; no more.
TEST_F(AccountChooserDialogTest, TheAddressKeepsTo254Characters) {
    Ask();
    // 250 letters and the 12 characters of "@example.com" make 262. The field keeps the first 254,
    // so the address ends in "@exa".
    Field("Email").Type(std::string(250, 'a') + "@example.com");
    EXPECT_EQ(Field("Email").Value().size(), 254u);
}

}  // namespace
}  // namespace deepvein
