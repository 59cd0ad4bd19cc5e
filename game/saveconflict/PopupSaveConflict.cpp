/*
 * Builds the popup that sets this device's progress beside the cloud's, and carries out the
 * player's choice. Template lays out the window, keeps each side's text and node pointers in a
 * Column and binds the two buttons. Initialize then fills both columns, giving each the other
 * side's progress too, so that the save times can be told apart. KeepThisDevice and LoadCloud
 * share the _chosen flag, so the first press decides and later ones do nothing.
 */
#include "game/saveconflict/PopupSaveConflict.h"

#include <time.h>

#include <optional>
#include <string_view>

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "framework/cloud/IDocumentStore.h"
#include "framework/format/FormateBigNums.h"
#include "framework/format/FormateTime.h"
#include "framework/localization/Localization.h"
#include "framework/values/BigValue.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {
namespace {

// A value under its caption; the caption takes what the value leaves, as a long one wraps.
engine::Text& Entry(ui::Box box, const char* captionName, const char* captionKey,
                    const char* valueName) {
    const auto [caption, value] = ui::Column(box, {}, {ui::Flex(), ui::Fixed(Theme::kLineHeight)});
    ui::LocalizedLabel(ui::Place(caption, captionName), captionKey, Theme::kSmallSize,
                       Theme::kTextMuted);
    return ui::Label(ui::Place(value, valueName), "", Theme::kBodySize, Theme::kText);
}

// The save's time in the device's time zone; none for a save without a time.
std::optional<struct tm> LocalTime(const protocol::Timestamp& time) {
    // An all-zero timestamp stands for a missing one, so a save made exactly at the Unix epoch
    // would also count as having no time.
    if (time.Seconds == 0 && time.Nanos == 0) {
        return std::nullopt;
    }
    const time_t seconds = static_cast<time_t>(time.Seconds);
    struct tm local {};
    // localtime_r returns null when the year does not fit in a tm; such a time is treated like a
    // missing one.
    if (::localtime_r(&seconds, &local) == nullptr) {
        return std::nullopt;
    }
    return local;
}

// tm_yday starts again each year, so the year has to match too: January 2 has tm_yday 1 in 2026
// and in 2027 alike.
bool SameDay(const struct tm& a, const struct tm& b) {
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

// Replaces the first occurrence only. A pattern without the slot stays as it is, so that value is
// simply missing from the text.
void Fill(std::string& pattern, std::string_view slot, const std::string& value) {
    if (const std::size_t at = pattern.find(slot); at != std::string::npos) {
        pattern.replace(at, slot.size(), value);
    }
}

}  // namespace

std::unique_ptr<engine::Node> PopupSaveConflict::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupSaveConflict");
    auto& popup = root->AddComponent<PopupSaveConflict>(clips);
    engine::Node& window =
        popup_frame::Build(*root, popup, "SaveConflict", Theme::kTallWindow, false);
    // Room for four lines of the question; the two sides' progress under it.
    // The choices' captions are long: one button a row.
    constexpr int kButtonRows = 2;
    // Content here and ButtonBar below must get the same row count, or the text and the buttons
    // would be laid out for bars of different heights.
    const auto [text, summary] =
        ui::Column(popup_frame::Content(window, kButtonRows), {.gap = Theme::kGap},
                   {ui::Fixed(4 * Theme::kBodyLine), ui::Flex()});
    ui::LocalizedLabel(ui::Place(text, "Description"), "SaveConflictText", Theme::kBodySize)
        .SetWrap(true);

    // Apart by a gap, so two long captions side by side do not read as one line.
    const auto [device, cloud] = ui::Row(summary, {.gap = Theme::kGap}, {ui::Flex(), ui::Flex()});
    // Initialize writes through the pointers stored here, so it needs a popup that came from
    // Template.
    popup._device = BuildColumn(device, "Device", "ThisDevice");
    popup._cloud = BuildColumn(cloud, "Cloud", "CloudSave");

    const auto [keep, load] = ui::Column(popup_frame::ButtonBar(window, kButtonRows),
                                         {.gap = Theme::kGap}, {ui::Flex(), ui::Flex()});
    ui::TextButton(keep, "KeepDeviceBtn", "KeepThisDevice", Theme::kBlueButton, Theme::kText)
        .Bind([&popup] { popup.KeepThisDevice(); });
    ui::TextButton(load, "LoadCloudBtn", "LoadCloud", Theme::kGold, Theme::kTextOnGold)
        .Bind([&popup] { popup.LoadCloud(); });
    return root;
}

// The returned Column owns nothing: it points into nodes placed under `box`, and is usable only
// while those exist.
PopupSaveConflict::Column PopupSaveConflict::BuildColumn(ui::Box box, const std::string& name,
                                                         const std::string& titleKey) {
    engine::Node& column = ui::Place(box, name);
    // The statistics box holds two entries, so it gets two flex shares where gold, gems and last
    // save get one each.
    const auto [title, gold, gems, lastSave, statisticsBox] = ui::Column(
        column, {.gap = Theme::kCaptionGap},
        {ui::Fixed(Theme::kLineHeight), ui::Flex(), ui::Flex(), ui::Flex(), ui::Flex(2)});
    ui::LocalizedLabel(ui::Place(title, "Title"), titleKey, Theme::kHeaderSize, Theme::kGoldLight);
    Column result;
    result.gold = &Entry(gold, "GoldCaption", "Gold", "Gold");
    result.gems = &Entry(gems, "GemsCaption", "Gems", "Gems");
    result.lastSave = &Entry(lastSave, "LastSaveCaption", "LastSave", "LastSave");
    // The statistics sit in a node of their own, hidden while neither side has counted them.
    engine::Node& statistics = ui::Place(statisticsBox, "Statistics");
    const auto [totalMinedGold, playTime] =
        ui::Column(statistics, {.gap = Theme::kCaptionGap}, {ui::Flex(), ui::Flex()});
    result.statistics = &statistics;
    // The leaderboard's long title would not fit half the window as a caption.
    result.totalMinedGold =
        &Entry(totalMinedGold, "TotalMinedGoldCaption", "MinedGold", "TotalMinedGold");
    result.playTime = &Entry(playTime, "PlayTimeCaption", "PlayTime", "PlayTime");
    return result;
}

void PopupSaveConflict::Initialize(const SaveConflict& conflict) {
    // One flag serves both sides, so their rows stay level: when only the cloud has statistics,
    // this device's rows are shown as well, with its own values.
    const bool statistics = conflict.device.HasStatistics() || conflict.cloud.HasStatistics();
    Show(_device, conflict.device, conflict.cloud, statistics);
    Show(_cloud, conflict.cloud, conflict.device, statistics);
}

void PopupSaveConflict::Show(const Column& column, const ProgressSummary& progress,
                             const ProgressSummary& other, bool statistics) {
    column.gold->SetValue(FormateBigNums::GetFormate(BigValue(progress.Gold)));
    column.gems->SetValue(std::to_string(progress.Gems));
    column.lastSave->SetValue(
        SaveTimeText(progress.LastGameTime, other.LastGameTime, Game::Instance()->Lang()));
    // Hides or shows both rows together with their captions; the texts under the node are set
    // either way.
    column.statistics->SetActive(statistics);
    column.totalMinedGold->SetValue(FormateBigNums::GetFormate(BigValue(progress.TotalMinedGold)));
    column.playTime->SetValue(FormateTime::GetFormateLocalized(Game::Instance()->Lang(),
                                                               progress.PlayTime, EnumTime::Days));
}

void PopupSaveConflict::KeepThisDevice() {
    // std::exchange sets the flag and returns its old value: false on the first press, which goes
    // on, and true afterwards, which returns. Without it, a press on the other button before the
    // popup is gone would apply both choices.
    if (std::exchange(_chosen, true)) {
        return;
    }
    Game::Instance()->DB().KeepThisDeviceProgress();
    ClosePopup(true);
}

void PopupSaveConflict::LoadCloud() {
    if (std::exchange(_chosen, true)) {
        return;
    }
    Game& game = *Game::Instance();
    // This device's waiting saves are dropped; the new run reads the cloud's document.
    (void)game.DB().TakeCloudProgress();
    // Requested after TakeCloudProgress, so the waiting saves are already dropped when the new run
    // starts.
    game.Platform().RequestSceneReload();
    ClosePopup(true);
}

std::string PopupSaveConflict::SaveTimeText(const protocol::Timestamp& time,
                                            const protocol::Timestamp& other,
                                            const Localization& lang) {
    const std::optional<struct tm> local = LocalTime(time);
    if (!local) {
        return "-";
    }
    // "17:04:31" takes eight characters and a terminator, so it fits in the 16 bytes.
    char clock[16] = {};
    ::strftime(clock, sizeof clock, "%H:%M:%S", &*local);
    const std::optional<struct tm> otherLocal = LocalTime(other);
    // When the other save has no time this test fails and the date is shown, as there is no day to
    // compare with.
    if (otherLocal && SameDay(*local, *otherLocal)) {
        return clock;
    }
    // "{1} {0}, {2}" in English, "{0}. {1} {2}" in German: day, month's name, year.
    std::string date = lang.GetLocalized("SaveDate");
    // For January 2, 2027 the English pattern becomes "{1} 2, {2}", then "Jan 2, {2}", then "Jan
    // 2, 2027".
    Fill(date, "{0}", std::to_string(local->tm_mday));
    // tm_mon counts from 0 and tm_year from 1900, so January 2027 is 0 and 127, which give the key
    // "Month1" and the year 2027.
    Fill(date, "{1}", lang.GetLocalized("Month" + std::to_string(local->tm_mon + 1)));
    Fill(date, "{2}", std::to_string(local->tm_year + 1900));
    return date + " " + clock;
}

}  // namespace deepvein
