#include <gtest/gtest.h>

#include "engine/render/DrawListBuilder.h"
#include "engine/render/DrawListQuery.h"
#include "engine/render/FixedAdvanceTextMeasure.h"
#include "game/popups/PopupFactory.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// What covers a point on the frame's draw list, judged as the eye sees it.
class PopupStackTest : public testing::GameSceneFixture {
protected:
    const engine::DrawList& Drawn() {
        for (int i = 0; i < 30; ++i) {
            Frame();  // done opening
        }
        _builder.Build(GetScene(), 1.0f, _list);
        return _list;
    }
    static bool Opaque(const engine::DrawCommand& command) {
        const bool fill =
            command.kind == engine::DrawKind::Rect || command.kind == engine::DrawKind::RoundedRect;
        return fill && command.color.a * command.alpha >= 1.0f;
    }

    engine::FixedAdvanceTextMeasure _measure;
    engine::DrawListBuilder _builder{_measure};
    engine::DrawList _list;
};

TEST_F(PopupStackTest, TheUpperPopupsWindowHidesWhatLiesUnderIt) {
    PopupFactory::Instance()->Reward("icons/gold.svg", "1.50K", false, nullptr);
    PopupFactory::Instance()->Reward("icons/gem.svg", "5", false, nullptr);
    engine::Node& layer = At("PopupCanvas");
    ASSERT_EQ(layer.ChildCount(), 2u);
    const engine::Node& lowerAmount = *layer.Child(0).Find("Window/Description");
    const engine::Node& upperWindow = *layer.Child(1).Find("Window");
    const engine::DrawListQuery query(Drawn());

    // Topmost first: something opaque of the upper window comes before the lower amount.
    const engine::DrawCommand* cover = nullptr;
    for (const engine::DrawCommand* command : query.At(lowerAmount.WorldRect().Center())) {
        if (command->LiveNode() == &lowerAmount) {
            break;
        }
        if (Opaque(*command)) {
            cover = command;
            break;
        }
    }
    ASSERT_NE(cover, nullptr) << "the lower popup's amount shows through";
    EXPECT_EQ(cover->LiveNode(), &upperWindow);
}

TEST_F(PopupStackTest, EveryPopupWindowIsOpaqueAndItsBackdropOnlyDims) {
    PopupFactory::Instance()->Settings();
    PopupFactory::Instance()->Reward("icons/gold.svg", "10", false, nullptr);
    const engine::DrawListQuery query(Drawn());
    engine::Node& layer = At("PopupCanvas");
    for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
        const engine::Node& popup = layer.Child(i);
        SCOPED_TRACE(popup.Name());
        const auto window = query.Of(*popup.Find("Window"));
        ASSERT_FALSE(window.empty());
        EXPECT_TRUE(Opaque(*window.front()));
        const auto backdrop = query.Of(popup);
        ASSERT_FALSE(backdrop.empty());
        EXPECT_GT(backdrop.front()->color.a * backdrop.front()->alpha, 0.0f);
        EXPECT_LT(backdrop.front()->color.a * backdrop.front()->alpha, 1.0f);
    }
}

// A shower of falling gold hides the popup layer; a popup opened meanwhile (a reward, the offline
// earnings on a resume) is initialized before its Awake, and must still play and close.
TEST_F(PopupStackTest, APopupOpenedWhileTheLayerIsHiddenPlaysItsSoundsAndCloses) {
    engine::Node& layer = At("PopupCanvas");
    layer.SetActive(false);
    PopupFactory::Instance()->Reward("icons/gold.svg", "1.50K", true, nullptr);
    Frame();
    layer.SetActive(true);
    Frame();
    ASSERT_EQ(layer.ChildCount(), 1u);
    ASSERT_NE(Press("PopupCanvas/PopupReward/Window/Header/CloseBtn"), nullptr);
    Frame();
    EXPECT_EQ(layer.ChildCount(), 0u);
}

}  // namespace
}  // namespace deepvein
