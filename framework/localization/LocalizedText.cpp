#include "framework/localization/LocalizedText.h"

#include <cassert>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "framework/localization/UpperCase.h"

namespace deepvein {

LocalizedText::LocalizedText(Localization& lang, std::string key, bool isUpper)
    : _key(std::move(key)), _isUpper(isUpper), _lang(lang) {}

void LocalizedText::SetKey(std::string key) {
    _key = std::move(key);
    if (IsActiveAndEnabled()) {
        Refresh();
    }
}

void LocalizedText::Awake() {
    _text = GetNode().GetComponent<engine::Text>();
    assert(_text != nullptr && "LocalizedText needs a Text widget on its node");
}

void LocalizedText::OnEnable() {
    _localizationSubscription = _lang.LocalizationEvent().Subscribe([this] { Refresh(); });
    // A language may have changed while this text was hidden.
    Refresh();
}

void LocalizedText::OnDisable() {
    _localizationSubscription.Unsubscribe();
}

void LocalizedText::Refresh() {
    if (_text == nullptr) {
        return;
    }
    std::string shown = _lang.GetLocalized(_key);
    if (_isUpper) {
        // The rules of the language the table is written in, which is the one stored.
        const SystemLanguageParse language = ParseSystemLanguage(_lang.GetCurretLanguage());
        shown = ToUpperCase(shown, language.language.value_or(EnumSystemLanguage::English));
    }
    _text->SetValue(std::move(shown));
}

}  // namespace deepvein
