#include "framework/interfaces/IConfirmation.h"
#include "game/audio/GameSounds.h"
#include "game/popups/PopupConfirmation.h"
#include "game/popups/PopupFactory.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

struct CountingAsker : IConfirmation {
    void Confirmated() override { ++calls; }
    int calls = 0;
};

class PopupConfirmationTest : public testing::GameSceneFixture {
protected:
    PopupConfirmationTest() { PopupFactory::Instance()->Confirmation(&_asker, "Sell the mine?"); }
    CountingAsker _asker;
};

TEST_F(PopupConfirmationTest, ShowsTheQuestion) {
    EXPECT_EQ(TextAt("PopupCanvas/PopupConfirmation/Window/Description"), "Sell the mine?");
}

TEST_F(PopupConfirmationTest, YesCallsBackOnceAndClosesWithTheCloseSound) {
    Mark();
    Press("PopupCanvas/PopupConfirmation/Window/YesBtn");
    // A second press before the popup is gone at the end of the frame must not call again.
    Press("PopupCanvas/PopupConfirmation/Window/YesBtn");
    EXPECT_EQ(_asker.calls, 1);
    EXPECT_EQ(LastEffect(), GameClip::kClose);
    Frame();
    EXPECT_EQ(GetScene().Find("PopupCanvas/PopupConfirmation"), nullptr);
}

TEST_F(PopupConfirmationTest, NoAndTheCloseButtonCallNothing) {
    for (const char* button : {"Window/NoBtn", "Window/Header/CloseBtn"}) {
        PopupFactory::Instance()->Confirmation(&_asker, "Again?");
        Press(std::string("PopupCanvas/PopupConfirmation/") + button);
        Frame();
    }
    EXPECT_EQ(_asker.calls, 0);
    // The one opened by the fixture is still there.
    EXPECT_EQ(At("PopupCanvas").ChildCount(), 1u);
}

}  // namespace
}  // namespace deepvein
