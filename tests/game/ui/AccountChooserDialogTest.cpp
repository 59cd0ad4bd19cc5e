/*
 * Opens the account dialog over the game scene, types into its fields, presses its buttons and
 * records what it answers. The fixture keeps the number of answers beside the last one, because
 * cancelling gives an empty answer while closing gives none. A frame is run after opening and
 * after each press, before the result is checked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/AccountChooserDialog.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// On the game scene, whose popup layer the dialog opens in.
class AccountChooserDialogTest : public testing::GameSceneFixture {
protected:
    // Does not reset the record, so after a second Ask the count is still the total for the test.
    void Ask(const std::string& suggestion = {}) {
        _dialog.Open(suggestion, [this](std::optional<AccountCredentials> answer) {
            ++_answers;
            _answer = std::move(answer);
        });
        _engine.Frame(1.0 / 60);
    }
    // The dialog must be open and the field must exist, since the pointers are followed unchecked.
    engine::InputField& Field(const std::string& name) {
        return *_dialog.Dialog()->Find("Window/" + name)->GetComponent<engine::InputField>();
    }
    // Reads the text drawn inside the field, which for a password differs from its value.
    std::string Shown(const std::string& name) {
        return _dialog.Dialog()
            ->Find("Window/" + name + "/Text")
            ->GetComponent<engine::Text>()
            ->DisplayedText();
    }
    // Hides the fixture's Press inside this class: the name is looked up in the dialog's window,
    // not in the whole scene.
    void Press(const std::string& button) {
        engine::Node* node = _dialog.Dialog()->Find("Window/" + button);
        engine::PointerInput::Press(_engine.GetScene(), node->WorldRect().Center());
        _engine.Frame(1.0 / 60);
    }

    // The engine belongs to the base class, so it exists before the dialog and outlives it.
    AccountChooserDialog _dialog{_engine};
    int _answers = 0;
    std::optional<AccountCredentials> _answer;
};

TEST_F(AccountChooserDialogTest, SignInAnswersWithWhatWasTypedAndNeverShowsThePassword) {
    Ask("digger@example.com");
    ASSERT_NE(_dialog.Dialog(), nullptr);
    EXPECT_EQ(_dialog.Dialog()->Path(), "PopupCanvas/AccountChooser");
    EXPECT_EQ(Field("Email").Value(), "digger@example.com");
    // With the address already filled in, typing should go straight to the password.
    EXPECT_TRUE(Field("Password").Focused());
    Field("Password").Type("s\u00e9cret pass");
    // Eleven characters give eleven bullets. The accented letter takes two bytes in UTF-8 but must
    // count once.
    EXPECT_EQ(Shown("Password"),
              "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    Press("SignInBtn");
    ASSERT_EQ(_answers, 1);
    ASSERT_TRUE(_answer.has_value());
    EXPECT_EQ(_answer->email, "digger@example.com");
    EXPECT_EQ(_answer->password, "s\u00e9cret pass");
    EXPECT_EQ(_dialog.Dialog(), nullptr);
    EXPECT_EQ(_engine.GetScene().Find("PopupCanvas/AccountChooser"), nullptr);
}

TEST_F(AccountChooserDialogTest, SignInWithAnEmptyFieldWaitsForMore) {
    Ask();
    Field("Email").Type("digger@example.com");
    Press("SignInBtn");
    // The password is still empty, so the press must neither answer nor close the dialog.
    EXPECT_EQ(_answers, 0);
    EXPECT_NE(_dialog.Dialog(), nullptr);
}

TEST_F(AccountChooserDialogTest, CancelAnswersNothingAndCloseWithdrawsWithoutAnswer) {
    Ask();
    Press("CancelBtn");
    EXPECT_EQ(_answers, 1);
    EXPECT_FALSE(_answer.has_value());

    Ask();
    _dialog.Close();
    _engine.Frame(1.0 / 60);
    // The one answer is from the cancel above. An answer on closing would make it two.
    EXPECT_EQ(_answers, 1);
    EXPECT_EQ(_engine.GetScene().Find("PopupCanvas/AccountChooser"), nullptr);
}

}  // namespace
}  // namespace deepvein
