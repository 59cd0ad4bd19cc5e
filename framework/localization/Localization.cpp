/*
 * Chooses a language table, loads it and answers text lookups from it. Initialize and SetLanguage
 * both pass a name through Resolve, which settles on an asset and stores the language chosen, and
 * then hand that asset to Load. Load fills the dictionary and raises the event on which
 * subscribers read their texts again. Until a load has filled the dictionary, each lookup returns
 * its key in braces.
 */
#include "framework/localization/Localization.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/assets/TextAssets.h"
#include "engine/prefs/Preferences.h"
#include "framework/localization/LocalizationDictionary.h"
#include "framework/log/Log.h"

namespace deepvein {

// Only languages whose asset exists get a slot, and a missing slot is what later sends Resolve to
// the default. The default asset name is set without that check.
LocalizationSettings LocalizationSettings::FromAssets(const engine::TextAssets& assets) {
    LocalizationSettings settings;
    for (EnumSystemLanguage language : kTranslatableLanguages) {
        std::string asset = "lang/" + std::string(ToString(language)) + ".json";
        if (assets.Exists(asset)) {
            settings.slots.emplace(language, std::move(asset));
        }
    }
    settings.defaultLanguage =
        "lang/" + std::string(ToString(settings.defaultSystemLanguage)) + ".json";
    return settings;
}

Localization::Localization(engine::Preferences& prefs, const engine::TextAssets& assets,
                           std::string deviceLanguage, LocalizationSettings settings)
    : _prefs(prefs),
      _assets(assets),
      _deviceLanguage(std::move(deviceLanguage)),
      _settings(std::move(settings)) {}

void Localization::Initialize() {
    // The device language counts only while nothing is stored; after that the stored choice wins
    // on every start.
    if (!_prefs.HasKey(_settings.prefsKey)) {
        _prefs.SetString(_settings.prefsKey, _deviceLanguage);
    }
    Load(Resolve(_prefs.GetString(_settings.prefsKey)));
}

void Localization::SetLanguage(std::string_view language) {
    _prefs.SetString(_settings.prefsKey, language);
    Load(Resolve(language));
}

std::string Localization::GetLocalized(std::string_view key) const {
    if (_dictionary) {
        // The map is keyed by std::string without transparent lookup, so the view has to be copied
        // into a string for the search.
        if (const auto found = _dictionary->find(std::string(key)); found != _dictionary->end()) {
            return found->second;
        }
    }
    return "{" + std::string(key) + "}";
}

std::string Localization::GetCurretLanguage() const {
    return _prefs.GetString(_settings.prefsKey);
}

// Returns the asset to load and, through CheckAvailability, rewrites the stored name. With a
// German slot, "German" gives "lang/German.json"; without one, English is stored and the default
// asset returned, given the default settings.
std::string Localization::Resolve(std::string_view name) {
    const SystemLanguageParse parsed = ParseSystemLanguage(name);
    if (!parsed.language) {
        Log::Warning("Enum parse error: " + parsed.error);
        return CheckAvailability(_settings.defaultSystemLanguage, _settings.defaultLanguage);
    }
    // Unknown parses without an error, so it takes the default here with no warning logged.
    if (*parsed.language == EnumSystemLanguage::Unknown) {
        return CheckAvailability(_settings.defaultSystemLanguage, _settings.defaultLanguage);
    }
    const auto slot = _settings.slots.find(*parsed.language);
    return CheckAvailability(*parsed.language,
                             slot == _settings.slots.end() ? std::string() : slot->second);
}

// An empty slot means no translation: the default language is then stored in place of the
// requested one, so name and asset change together.
std::string Localization::CheckAvailability(EnumSystemLanguage language, const std::string& slot) {
    if (slot.empty()) {
        StoreLanguage(_settings.defaultSystemLanguage);
        return _settings.defaultLanguage;
    }
    StoreLanguage(language);
    return slot;
}

void Localization::StoreLanguage(EnumSystemLanguage language) {
    // Written on every resolve, so the store always names the table actually loaded.
    _prefs.SetString(_settings.prefsKey, ToString(language));
    _prefs.Save();
}

void Localization::Load(const std::string& asset) {
    try {
        // The asset is read and parsed before the old table is replaced, so a failure here leaves
        // the previous texts in use.
        const auto table = engine::ReadJsonRecord<LocalizationDictionary>(_assets.Load(asset));
        _dictionary.emplace();
        for (const LocalizationItem& item : table.Items) {
            // emplace never overwrites: it reports false for a key already present, and that is
            // turned into an error.
            if (!_dictionary->emplace(item.Key, item.Value).second) {
                throw std::runtime_error("An item with the same key has already been added. Key: " +
                                         item.Key);
            }
        }
    } catch (const std::exception& error) {
        Log::Error(error.what());
        return;
    }
    // Reached only once all items are in, so handlers look up the new texts; a failed load has
    // returned above without raising anything.
    _localizationEvent.Raise();
    // An asset is known by its file name: "lang/German.json" is German.
    Log::Info("Load localization [" + std::filesystem::path(asset).stem().string() + "]");
}

}  // namespace deepvein
