#include "engine/scene/Ref.h"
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
    Game& duplicate = second.AddComponent<Game>(GameMembers{}, FeatureSet{});
    EXPECT_EQ(&duplicate.Initialize(), &duplicate);
    EXPECT_TRUE(_log.Contains("[Warning]: Initialize duplicate SecondGame, destroy this"));
    Frame();
    EXPECT_EQ(GetScene().Find("SecondGame"), nullptr);
    EXPECT_EQ(Game::Instance(), &first);
}

TEST_F(GameTest, AReloadedSceneRegistersItsNewRoot) {
    // A Ref, not the address: the new root may well be built where the old one was.
    const engine::Ref<Game> before(GetGame());
    GetScene().Reload();
    Frame();  // the scene is rebuilt at the end of this frame
    Frame();  // and its start-up runs in this one
    EXPECT_FALSE(before) << "the old root outlived its scene";
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_FALSE(_log.Contains("Initialize duplicate Game"));  // the ad root's is expected
}

}  // namespace
}  // namespace deepvein
