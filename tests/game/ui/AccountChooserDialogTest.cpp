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
    void Ask(const std::string& suggestion = {}) {
        dialog_.Open(suggestion, [this](std::optional<AccountCredentials> answer) {
            ++answers_;
            answer_ = std::move(answer);
        });
        engine_.Frame(1.0 / 60);
    }
    engine::InputField& Field(const std::string& name) {
        return *dialog_.Dialog()->Find("Window/" + name)->GetComponent<engine::InputField>();
    }
    std::string Shown(const std::string& name) {
        return dialog_.Dialog()
            ->Find("Window/" + name + "/Text")
            ->GetComponent<engine::Text>()
            ->DisplayedText();
    }
    void Press(const std::string& button) {
        engine::Node* node = dialog_.Dialog()->Find("Window/" + button);
        engine::PointerInput::Press(engine_.GetScene(), node->WorldRect().Center());
        engine_.Frame(1.0 / 60);
    }

    AccountChooserDialog dialog_{engine_};
    int answers_ = 0;
    std::optional<AccountCredentials> answer_;
};

TEST_F(AccountChooserDialogTest, SignInAnswersWithWhatWasTypedAndNeverShowsThePassword) {
    Ask("digger@example.com");
    ASSERT_NE(dialog_.Dialog(), nullptr);
    EXPECT_EQ(dialog_.Dialog()->Path(), "PopupCanvas/AccountChooser");
    EXPECT_EQ(Field("Email").Value(), "digger@example.com");
    EXPECT_TRUE(Field("Password").Focused());
    Field("Password").Type("s\u00e9cret pass");
    EXPECT_EQ(Shown("Password"),
              "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    Press("SignInBtn");
    ASSERT_EQ(answers_, 1);
    ASSERT_TRUE(answer_.has_value());
    EXPECT_EQ(answer_->email, "digger@example.com");
    EXPECT_EQ(answer_->password, "s\u00e9cret pass");
    EXPECT_EQ(dialog_.Dialog(), nullptr);
    EXPECT_EQ(engine_.GetScene().Find("PopupCanvas/AccountChooser"), nullptr);
}

TEST_F(AccountChooserDialogTest, SignInWithAnEmptyFieldWaitsForMore) {
    Ask();
    Field("Email").Type("digger@example.com");
    Press("SignInBtn");
    EXPECT_EQ(answers_, 0);
    EXPECT_NE(dialog_.Dialog(), nullptr);
}

TEST_F(AccountChooserDialogTest, CancelAnswersNothingAndCloseWithdrawsWithoutAnswer) {
    Ask();
    Press("CancelBtn");
    EXPECT_EQ(answers_, 1);
    EXPECT_FALSE(answer_.has_value());

    Ask();
    dialog_.Close();
    engine_.Frame(1.0 / 60);
    EXPECT_EQ(answers_, 1);
    EXPECT_EQ(engine_.GetScene().Find("PopupCanvas/AccountChooser"), nullptr);
}

}  // namespace
}  // namespace deepvein
