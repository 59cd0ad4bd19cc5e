#include "game/saveconflict/PopupSaveConflict.h"

#include <time.h>

#include <array>

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "framework/cloud/IDocumentStore.h"
#include "framework/format/FormateBigNums.h"
#include "framework/format/FormateTime.h"
#include "framework/localization/Localization.h"
#include "framework/values/BigValue.h"
#include "game/core/Game.h"
#include "game/popups/PopupFrame.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

constexpr engine::Vec2 kWindow{480.0f, 560.0f};
constexpr float kColumnTop = 190.0f;
constexpr float kRow = 34.0f;

engine::Text& Line(engine::Node& column, const std::string& name, float top, float width,
                   engine::Color color) {
    engine::Node& node = ui::Place(column, name, {0, top, width, kRow});
    return ui::Label(node, "", Theme::kBodySize, color);
}

}  // namespace

std::unique_ptr<engine::Node> PopupSaveConflict::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupSaveConflict");
    auto& popup = root->AddComponent<PopupSaveConflict>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "SaveConflict", kWindow, false);
    engine::Node& text =
        ui::Place(window, "Description",
                  {Theme::kMargin, Theme::kHeaderHeight + 12, kWindow.x - 2 * Theme::kMargin, 100});
    ui::LocalizedLabel(text, "SaveConflictText", Theme::kBodySize).SetWrap(true);

    const float half = kWindow.x / 2;
    popup._device = BuildColumn(window, "Device", "ThisDevice", 0);
    popup._cloud = BuildColumn(window, "Cloud", "CloudSave", half);

    ui::TextButton(window, "KeepDeviceBtn", popup_frame::ButtonSlot(window, 0, 2), "KeepThisDevice",
                   Theme::kBlueButton, Theme::kText)
        .Bind([&popup] { popup.KeepThisDevice(); });
    ui::TextButton(window, "LoadCloudBtn", popup_frame::ButtonSlot(window, 1, 2), "LoadCloud",
                   Theme::kGold, Theme::kTextOnGold)
        .Bind([&popup] { popup.LoadCloud(); });
    return root;
}

PopupSaveConflict::Column PopupSaveConflict::BuildColumn(engine::Node& window,
                                                         const std::string& name,
                                                         const std::string& titleKey, float left) {
    const float width = kWindow.x / 2;
    engine::Node& column = ui::Place(window, name, {left, kColumnTop, width, 6 * kRow});
    engine::Node& title = ui::Place(column, "Title", {0, 0, width, kRow});
    ui::LocalizedLabel(title, titleKey, Theme::kHeaderSize, Theme::kGoldLight);
    // Each value under its caption.
    const std::array<std::pair<const char*, const char*>, 3> captions = {
        {{"GoldCaption", "TotalMinedGold"},
         {"PlayTimeCaption", "PlayTime"},
         {"LastSaveCaption", "LastSave"}}};
    Column result;
    std::array<engine::Text**, 3> values = {&result.gold, &result.playTime, &result.lastSave};
    const std::array<const char*, 3> valueNames = {"Gold", "PlayTime", "LastSave"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const float top = kRow * (1.2f + 1.6f * static_cast<float>(i));
        engine::Node& caption = ui::Place(column, captions[i].first, {0, top, width, kRow * 0.7f});
        ui::LocalizedLabel(caption, captions[i].second, Theme::kSmallSize, Theme::kTextMuted);
        *values[i] = &Line(column, valueNames[i], top + kRow * 0.7f, width, Theme::kText);
    }
    return result;
}

void PopupSaveConflict::Initialize(const SaveConflict& conflict) {
    Show(_device, conflict.device);
    Show(_cloud, conflict.cloud);
}

void PopupSaveConflict::Show(const Column& column, const ProgressSummary& progress) {
    column.gold->SetValue(FormateBigNums::GetFormate(BigValue(progress.TotalMinedGold)));
    column.playTime->SetValue(FormateTime::GetFormateLocalized(Game::Instance()->Lang(),
                                                               progress.PlayTime, EnumTime::Days));
    column.lastSave->SetValue(SaveTimeText(progress.LastGameTime));
}

void PopupSaveConflict::KeepThisDevice() {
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
    game.Platform().RequestSceneReload();
    ClosePopup(true);
}

std::string PopupSaveConflict::SaveTimeText(const protocol::Timestamp& time) {
    if (time.Seconds == 0 && time.Nanos == 0) {
        return "-";
    }
    const time_t seconds = static_cast<time_t>(time.Seconds);
    struct tm local {};
    if (::localtime_r(&seconds, &local) == nullptr) {
        return "-";
    }
    char text[32] = {};
    ::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

}  // namespace deepvein
