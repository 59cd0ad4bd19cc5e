/*
 * Builds a one-line heading and keeps its text in the current language. Initialize stores the key
 * and subscribes; each localization event then runs Refresh, which looks the key up again.
 */
#include "game/kit/DescriptionItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/kit/UiKit.h"

namespace deepvein {

DescriptionItem& DescriptionItem::Template(engine::Node& parent, std::string name,
                                           engine::Rect rect) {
    engine::Node& row = ui::Place(ui::Box(parent, rect), std::move(name));
    engine::Text& text = ui::Label(row, {}, Theme::kHeaderSize, Theme::kGoldLight);
    text.SetBold(true);
    text.SetWrap(false);
    text.SetRaycastTarget(false);
    ui::Emboss(text);
    return row.AddComponent<DescriptionItem>(text);
}

void DescriptionItem::Initialize(std::string descriptionKey) {
    _lang = &Game::Instance()->Lang();
    // The callback captures this, so OnDestroy has to unsubscribe.
    _localizationSubscription = _lang->LocalizationEvent().Subscribe([this] { Refresh(); });
    _descriptionKey = std::move(descriptionKey);
    // Sets the first text without waiting for an event; the key must be stored by now.
    Refresh();
}

void DescriptionItem::Refresh() {
    _description->SetValue(_lang->GetLocalized(_descriptionKey));
}

}  // namespace deepvein
