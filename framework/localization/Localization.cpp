#include "framework/localization/Localization.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/assets/TextAssets.h"
#include "engine/prefs/Preferences.h"
#include "framework/localization/LocalizationDictionary.h"
#include "framework/log/Log.h"

namespace deepvein {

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
    : prefs_(prefs),
      assets_(assets),
      deviceLanguage_(std::move(deviceLanguage)),
      settings_(std::move(settings)) {}

void Localization::Initialize() {
    if (!prefs_.HasKey(settings_.prefsKey)) {
        prefs_.SetString(settings_.prefsKey, deviceLanguage_);
    }
    Load(Resolve(prefs_.GetString(settings_.prefsKey)));
}

void Localization::SetLanguage(std::string_view language) {
    prefs_.SetString(settings_.prefsKey, language);
    Load(Resolve(language));
}

std::string Localization::GetLocalized(std::string_view key) const {
    if (dictionary_) {
        if (const auto found = dictionary_->find(std::string(key)); found != dictionary_->end()) {
            return found->second;
        }
    }
    return "{" + std::string(key) + "}";
}

std::string Localization::GetCurretLanguage() const {
    return prefs_.GetString(settings_.prefsKey);
}

std::string Localization::Resolve(std::string_view name) {
    const SystemLanguageParse parsed = ParseSystemLanguage(name);
    if (!parsed.language) {
        Log::Warning("Enum parse error: " + parsed.error);
        return CheckAvailability(settings_.defaultSystemLanguage, settings_.defaultLanguage);
    }
    if (*parsed.language == EnumSystemLanguage::Unknown) {
        return CheckAvailability(settings_.defaultSystemLanguage, settings_.defaultLanguage);
    }
    const auto slot = settings_.slots.find(*parsed.language);
    return CheckAvailability(*parsed.language,
                             slot == settings_.slots.end() ? std::string() : slot->second);
}

std::string Localization::CheckAvailability(EnumSystemLanguage language, const std::string& slot) {
    if (slot.empty()) {
        StoreLanguage(settings_.defaultSystemLanguage);
        return settings_.defaultLanguage;
    }
    StoreLanguage(language);
    return slot;
}

void Localization::StoreLanguage(EnumSystemLanguage language) {
    // Written on every resolve, so the store always names the table actually loaded.
    prefs_.SetString(settings_.prefsKey, ToString(language));
    prefs_.Save();
}

void Localization::Load(const std::string& asset) {
    try {
        const auto table = engine::ReadJsonRecord<LocalizationDictionary>(assets_.Load(asset));
        dictionary_.emplace();
        for (const LocalizationItem& item : table.Items) {
            if (!dictionary_->emplace(item.Key, item.Value).second) {
                throw std::runtime_error("An item with the same key has already been added. Key: " +
                                         item.Key);
            }
        }
    } catch (const std::exception& error) {
        Log::Error(error.what());
        return;
    }
    localizationEvent_.Raise();
    // An asset is known by its file name: "lang/German.json" is German.
    Log::Info("Load localization [" + std::filesystem::path(asset).stem().string() + "]");
}

}  // namespace deepvein
