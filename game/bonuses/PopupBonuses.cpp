/*
 * Builds the bonuses popup in two steps. Template lays out two headings with their rows and a
 * hidden loading cover, and keeps pointers to them in the popup. Initialize then ties each row to
 * its bonus in the factory, after which the rows run their offers themselves and use
 * SwitchIconLoad to show or hide the cover.
 */
#include "game/bonuses/PopupBonuses.h"

#include "engine/ui/Text.h"
#include "game/bonuses/BonusItem.h"
#include "game/bonuses/BonusesFactory.h"
#include "game/core/Game.h"
#include "game/kit/DescriptionItem.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {
namespace {

constexpr float kLoadSide = 96.0f;

// The label starts empty: its text is left to the DescriptionItem added to the same node, which
// Initialize later gives its key.
DescriptionItem& Heading(ui::Box box, std::string name) {
    engine::Text& text = ui::Label(ui::Place(box, std::move(name)), "", Theme::kBodySize,
                                   Theme::kTextMuted, engine::TextAlignment::Left);
    text.SetWrap(false);
    text.SetBold(true);
    return text.GetNode().AddComponent<DescriptionItem>(text);
}

}  // namespace

std::unique_ptr<engine::Node> PopupBonuses::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupBonuses");
    auto& popup = root->AddComponent<PopupBonuses>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Bonuses", Theme::kFormWindow);
    engine::Node& content = ui::Place(ui::WindowBody(window), "Content");
    // The flexible last slot, `rest`, stays empty. It takes up the spare height, so the headings
    // and rows keep their fixed sizes.
    const auto [reviewTitle, review, communityTitle, community, rest] =
        ui::Column(content, {.gap = Theme::kStackGap},
                   {ui::Fixed(Theme::kLineHeight), ui::Fixed(BonusItem::kHeight),
                    ui::Fixed(Theme::kLineHeight), ui::Fixed(BonusItem::kHeight), ui::Flex()});
    popup._reviewHeading = &Heading(reviewTitle, "ReviewHeading");
    popup._reviewItem = &BonusItem::Template(review, "ReviewItem", clips.click);
    popup._communityHeading = &Heading(communityTitle, "CommunityHeading");
    popup._communityItem = &BonusItem::Template(community, "CommunityItem", clips.click);

    // Over the rows while the web API is asked, taking the presses meant for them.
    engine::Node& load = ui::Place(ui::Box(content), "IconLoad");
    ui::Panel(load, Theme::kShade, Theme::kButtonRadius);
    ui::Icon(ui::Box(load).Anchor({kLoadSide, kLoadSide}, ui::Align::kCenter), "Icon",
             "icons/clock.svg");
    load.SetActive(false);
    // The pointers kept here and above are not owning: the nodes belong to `root`, which goes to
    // the caller, so they live as long as the popup's tree.
    popup._iconLoad = &load;
    return root;
}

// Needs a running Game that already has the BonusesFactory component. The EnumBonus passed with
// each bonus tells the row how to treat it, so the two must match.
void PopupBonuses::Initialize() {
    BonusesFactory& bonuses = Game::Instance()->Get<BonusesFactory>();
    _reviewHeading->Initialize("ReviewBonus");
    _reviewItem->Initialize(bonuses.Brodwick(), EnumBonus::Review, *this);
    _communityHeading->Initialize("Community");
    _communityItem->Initialize(bonuses.Discord(), EnumBonus::Community, *this);
}

void PopupBonuses::SwitchIconLoad(bool isActive) {
    _iconLoad->SetActive(isActive);
}

}  // namespace deepvein
