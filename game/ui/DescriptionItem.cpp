/*
 * Keeps a text element showing the localized string of one key, reading it again on every
 * localization event; Initialize must run before Refresh, which needs the language object.
 */
#include "game/ui/DescriptionItem.h"

#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"

namespace deepvein {

void DescriptionItem::Initialize(std::string descriptionKey) {
    _lang = &Game::Instance()->Lang();
    _localizationSubscription = _lang->LocalizationEvent().Subscribe([this] { Refresh(); });
    _descriptionKey = std::move(descriptionKey);
    Refresh();
}

void DescriptionItem::Refresh() {
    _description->SetValue(_lang->GetLocalized(_descriptionKey));
}

}  // namespace deepvein
