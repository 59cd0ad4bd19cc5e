#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

class GameTest : public testing::GameSceneFixture {};

TEST_F(GameTest, TheSceneRegistersItsRootWithEveryMember) {
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(&GetGame().GetNode(), &At("Game"));
    EXPECT_EQ(GetGame().Lang().GetLocalized("Miners"), "Miners");
}

TEST_F(GameTest, ASecondRootWarnsAndRemovesItselfAndTheFirstStays) {
    Game& first = GetGame();
    engine::Node& second = GetScene().CreateRoot("SecondGame");
    Game& duplicate = second.AddComponent<Game>(GameMembers{});
    EXPECT_EQ(&duplicate.Initialize(), &duplicate);
    EXPECT_TRUE(_log.Contains("[Warning]: Initialize duplicate SecondGame, destroy this"));
    Frame();
    EXPECT_EQ(GetScene().Find("SecondGame"), nullptr);
    EXPECT_EQ(Game::Instance(), &first);
}

TEST_F(GameTest, AReloadedSceneRegistersItsNewRoot) {
    Game* before = Game::Instance();
    GetScene().Reload();
    Frame();
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_NE(Game::Instance(), before);
    EXPECT_FALSE(_log.Contains("Initialize duplicate"));
}

}  // namespace
}  // namespace deepvein
