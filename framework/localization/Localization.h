#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "framework/localization/EnumSystemLanguage.h"

namespace deepvein::engine {
class Preferences;
class TextAssets;
}  // namespace deepvein::engine

namespace deepvein {

// Which language tables the game ships and where the choice is kept: the editor's settings.
struct LocalizationSettings {
    std::string prefsKey = "Language";
    EnumSystemLanguage defaultSystemLanguage = EnumSystemLanguage::English;
    std::string defaultLanguage;  // asset name of the default table; required
    // Asset name per language; a language that is absent or empty has no translation.
    std::map<EnumSystemLanguage, std::string> slots;

    // A slot for every "lang/<Language>.json" the assets hold, English as the default.
    static LocalizationSettings FromAssets(const engine::TextAssets& assets);
};

// The current language's table: every text the player reads is looked up here by key.
// It picks the language from the stored choice or the device, and tells every text built
// in code to refresh after a table is loaded.
class Localization : public engine::Component {
public:
    Localization(engine::Preferences& prefs, const engine::TextAssets& assets,
                 std::string deviceLanguage, LocalizationSettings settings);

    // Chooses and loads the language at start-up, before any text is shown.
    void Initialize();
    // Stores the choice, then resolves and loads it as Initialize does.
    void SetLanguage(std::string_view language);

    // The text for `key`, or "{key}" when the table lacks it.
    std::string GetLocalized(std::string_view key) const;
    // The same lookup with an enumeration value's name as the key.
    template <class Enum>
    requires std::is_enum_v<Enum> && requires(Enum value) {
        { ToString(value) } -> std::convertible_to<std::string_view>;
    }
    std::string GetLocalized(Enum value) const {
        return GetLocalized(std::string_view(ToString(value)));
    }

    // The language name currently stored under the preferences key.
    std::string GetCurretLanguage() const;

    // Raised once after each successful load; subscribers re-read their texts.
    engine::EventView<> LocalizationEvent() { return engine::EventView<>(_localizationEvent); }
    // How many handlers that raise reaches: a text that is gone must not be among them.
    std::size_t ListenerCount() const { return _localizationEvent.SubscriberCount(); }

private:
    std::string Resolve(std::string_view name);
    std::string CheckAvailability(EnumSystemLanguage language, const std::string& slot);
    void Load(const std::string& asset);
    void StoreLanguage(EnumSystemLanguage language);

    engine::Event<> _localizationEvent;
    engine::Preferences& _prefs;
    const engine::TextAssets& _assets;
    std::string _deviceLanguage;
    LocalizationSettings _settings;
    std::optional<std::unordered_map<std::string, std::string>> _dictionary;  // none until loaded
};

}  // namespace deepvein
