/*
 * Builds the cover and the strip, both hidden, then fills and shows them through the pointers
 * BuildParts returns. The stored closed callback doubles as the video's state: ShowVideo sets it,
 * Update counts down only while it is set, and Close or DismissVideo clears it. Running out of
 * time does not end a video; it only changes the texts and what Close reports. The banner has its
 * own on and off state, and its text follows the language of whichever game is current.
 */
#include "game/ads/AdOverlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/Theme.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

constexpr engine::Color kCover{0.0f, 0.0f, 0.0f, 0.94f};
constexpr engine::Color kScreen{0.020f, 0.027f, 0.051f, 1.0f};
constexpr engine::Color kStrip{0.925f, 0.918f, 0.890f, 1.0f};
constexpr engine::Color kStripText{0.165f, 0.165f, 0.165f, 1.0f};
constexpr float kProgressHeight = 10.0f;
constexpr float kVideoIconSide = 140.0f;
constexpr float kBannerIconSide = 48.0f;

// Replaces only the first "{0}": "Ends in {0}" with 5 becomes "Ends in 5". A text with no
// placeholder comes back unchanged, as happens when Localized falls back to a bare key.
std::string WithSeconds(std::string text, long seconds) {
    if (const auto at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(seconds));
    }
    return text;
}

}  // namespace

AdOverlay::Parts AdOverlay::BuildParts(engine::Node& root) {
    Parts parts;
    // The strip the banner shows in; the main screen keeps this room free while it is on.
    engine::Node& banner =
        ui::Place(ui::Box(root).Bottom(engine::SimulatedAdBanner::kHeight), "Banner");
    ui::Panel(banner, kStrip, 0.0f);  // takes the presses that land on it, as a banner does
    const auto [bannerIcon, bannerLabel] =
        ui::Row(banner, {.padding = {Theme::kMargin, 0.0f}, .gap = Theme::kGap},
                {ui::Fixed(kBannerIconSide), ui::Flex()});
    ui::Icon(bannerIcon.Anchor({kBannerIconSide, kBannerIconSide}, ui::Align::kCenter), "Icon",
             "icons/ad.svg");
    parts.bannerText = &ui::Label(ui::Place(bannerLabel, "Text"), {}, Theme::kBodySize, kStripText,
                                  engine::TextAlignment::Left);
    // The label lets presses through, so the strip's panel behind it receives them.
    parts.bannerText->SetRaycastTarget(false);
    banner.SetActive(false);
    parts.banner = &banner;

    // The video: it covers everything and takes every press until it is closed.
    engine::Node& video = ui::Place(root, "Video");
    ui::Panel(video, kCover, 0.0f);
    engine::Node& window =
        ui::Place(ui::Box(video).Anchor(Theme::kTallWindow, ui::Align::kCenter), "Window");
    ui::Panel(window, Theme::kPanel, Theme::kPanelRadius);
    const auto [header, body] =
        ui::Column(window, {}, {ui::Fixed(Theme::kHeaderHeight), ui::Flex()});
    engine::Node& headerNode = ui::Place(header, "Header");
    ui::Panel(headerNode, Theme::kHeader, Theme::kPanelRadius);
    engine::Node& title =
        ui::Place(ui::Box(headerNode).Inset({Theme::kHeaderTitleInset, 0.0f}), "Title");
    parts.title = &ui::Label(title, {}, Theme::kHeaderSize);
    parts.title->SetBold(true);
    ui::Emboss(*parts.title);
    ui::CloseButton(headerNode);

    const auto [screen, progress, countdown, hint] =
        ui::Column(ui::Box(window, body.Rect()).Inset(Theme::kMargin), {.gap = Theme::kGap},
                   {ui::Flex(), ui::Fixed(kProgressHeight), ui::Fixed(Theme::kLineHeight * 1.5f),
                    ui::Fixed(Theme::kBodyLine * 2)});
    engine::Node& screenNode = ui::Place(screen, "Screen");
    ui::Panel(screenNode, kScreen, Theme::kButtonRadius).SetRaycastTarget(false);
    const auto [art, sponsor] = ui::Column(screenNode, {.padding = Theme::kMargin},
                                           {ui::Flex(), ui::Fixed(Theme::kBodyLine * 3)});
    ui::Icon(art.Anchor({kVideoIconSide, kVideoIconSide}, ui::Align::kCenter), "Icon",
             "icons/ad.svg");
    parts.sponsor =
        &ui::Label(ui::Place(sponsor, "Sponsor"), {}, Theme::kBodySize, Theme::kTextMuted);
    parts.sponsor->SetWrap(true);

    engine::Node& bar = ui::Place(progress, "Progress");
    ui::Panel(bar, Theme::kBar, kProgressHeight * 0.5f).SetRaycastTarget(false);
    // The fill spans the whole bar and shows only a share of its width; ShowCountdown sets that
    // share between 0 and 1.
    parts.progress = &ui::Panel(ui::Place(bar, "Fill"), Theme::kGold, kProgressHeight * 0.5f);
    parts.progress->SetRaycastTarget(false);
    parts.progress->SetFillMethod(engine::FillMethod::Horizontal);
    parts.countdown = &ui::Label(ui::Place(countdown, "Countdown"), {}, Theme::kTitleSize);
    parts.countdown->SetBold(true);
    parts.hint = &ui::Label(ui::Place(hint, "Hint"), {}, Theme::kSmallSize, Theme::kTextMuted);
    parts.hint->SetWrap(true);
    for (engine::Text* text : {parts.title, parts.sponsor, parts.countdown, parts.hint}) {
        text->SetRaycastTarget(false);
    }
    video.SetActive(false);
    parts.video = &video;
    return parts;
}

std::string AdOverlay::Localized(const std::string& key) const {
    // The ad root is made before the game root; every show comes after it.
    const Game* game = Game::Instance();
    return game != nullptr ? game->Lang().GetLocalized(key) : key;
}

// Format, length and remaining time must be set before ShowCountdown, which reads all three. A
// length of zero starts in the finished state, so closing it at once reports true.
void AdOverlay::ShowVideo(engine::AdFormat format, double seconds,
                          std::function<void(bool)> closed) {
    _format = format;
    _length = seconds;
    _remaining = seconds;
    _closed = std::move(closed);
    _parts.title->SetValue(Localized("AdTitle"));
    _parts.sponsor->SetValue(Localized("AdSponsor"));
    ShowCountdown();
    _parts.video->SetActive(true);
    GetNode().SetAsLastSibling();
}

// Drops the callback without calling it, so whoever passed it to ShowVideo hears nothing from
// here; Close has to take it out first.
void AdOverlay::DismissVideo() {
    _closed = nullptr;
    _parts.video->SetActive(false);
}

// Does nothing when no video is showing, so a second press on the button cannot report twice.
void AdOverlay::Close() {
    if (!_closed) {
        return;
    }
    // Update clamps the time at exactly zero, so this is true only after the full length; closing
    // with 0.3 seconds left gives false.
    const bool watchedToEnd = _remaining <= 0.0;
    // The callback is moved out and the video hidden before it is called. It may then start
    // another video from inside the call, and that video's new callback is not wiped by
    // DismissVideo.
    auto closed = std::move(_closed);
    DismissVideo();
    closed(watchedToEnd);
}

void AdOverlay::ShowBanner(bool shown) {
    LocalizeBanner();
    _parts.banner->SetActive(shown);
}

void AdOverlay::LocalizeBanner() {
    Game* game = Game::Instance();
    if (game == nullptr) {
        return;
    }
    _parts.bannerText->SetValue(game->Lang().GetLocalized("AdBanner"));
    // Subscribes once per game. The handler is this same method, so a language change comes back
    // here, finds the game already recorded and only refreshes the text.
    if (_languageOf.Get() != game) {
        _languageOf = engine::Ref<Game>(*game);
        _language = game->Lang().LocalizationEvent().Subscribe([this] { LocalizeBanner(); });
    }
}

void AdOverlay::Update() {
    // Layers made later (the game's, a reloaded scene's) stay under the banner and the video.
    engine::Node& root = GetNode();
    // Moves the root only when something is on screen and it is not already last: index 2 of 3
    // children stays put, index 1 moves.
    if ((_closed || _parts.banner->ActiveSelf()) && root.Parent() != nullptr &&
        root.SiblingIndex() + 1 != root.Parent()->ChildCount()) {
        root.SetAsLastSibling();
    }
    // After a scene reload the recorded game no longer matches the current one, so the banner
    // takes the new game's language and subscribes to it.
    if (_parts.banner->ActiveSelf() && _languageOf.Get() != Game::Instance()) {
        LocalizeBanner();
    }
    if (!_closed) {
        return;
    }
    if (_remaining > 0.0) {
        // Unscaled time keeps the countdown running when game time is slowed or paused. The step
        // that reaches zero still calls ShowCountdown, which swaps in the finished texts; later
        // frames skip both.
        _remaining = std::max(0.0, _remaining - GetEngine().GetTime().UnscaledDelta());
        ShowCountdown();
    }
}

void AdOverlay::ShowCountdown() {
    const bool rewarded = _format == engine::AdFormat::Rewarded;
    // The share already watched: 30 seconds with 12 left gives 0.6. A zero length counts as full,
    // which avoids dividing by zero.
    _parts.progress->SetFillAmount(_length > 0.0 ? static_cast<float>(1.0 - _remaining / _length)
                                                 : 1.0f);
    if (_remaining > 0.0) {
        // Rounded up, so 4.2 seconds left shows 5 and the text never reads 0 while the video still
        // runs.
        const auto seconds = static_cast<long>(std::ceil(_remaining));
        _parts.countdown->SetValue(
            WithSeconds(Localized(rewarded ? "AdRewardIn" : "AdEndsIn"), seconds));
        _parts.hint->SetValue(Localized(rewarded ? "AdRewardLost" : "AdCloseAnyTime"));
        return;
    }
    _parts.countdown->SetValue(Localized(rewarded ? "AdRewardEarned" : "AdVideoOver"));
    _parts.hint->SetValue(Localized("AdCanClose"));
}

}  // namespace deepvein
