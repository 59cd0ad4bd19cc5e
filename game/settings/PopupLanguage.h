#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Image;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Localization;

// The list of languages the settings open: every shipped language named in its own language and
// upper case, the one in use marked. A choice applies at once and closes the list; the settings
// follow the language change by themselves.
class PopupLanguage : public PopupBase {
public:
    // The languages the game ships, by their stored name and the key of their own name.
    static constexpr std::pair<const char*, const char*> kLanguages[] = {
        {"English", "LangEnglish"}, {"German", "LangGerman"},         {"French", "LangFrench"},
        {"Spanish", "LangSpanish"}, {"Portuguese", "LangPortuguese"}, {"Italian", "LangItalian"},
        {"Russian", "LangRussian"}, {"Ukrainian", "LangUkrainian"},   {"Polish", "LangPolish"},
        {"Turkish", "LangTurkish"}};

    // A language's own name in its own upper case ("TÜRKÇE"; "ITALIANO" even while the game
    // speaks Turkish, whose upper case would dot its i's).
    static std::string OwnName(const Localization& lang, std::string_view language);

    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize();
    // Bound to the language buttons.
    void Choose(std::string_view language);

private:
    struct LanguageButton {
        std::string language;
        engine::Image* image = nullptr;
        engine::Text* caption = nullptr;
    };
    std::vector<LanguageButton> _buttons;
    Localization* _lang = nullptr;
};

}  // namespace deepvein
