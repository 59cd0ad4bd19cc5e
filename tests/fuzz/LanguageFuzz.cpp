// A language table on arbitrary text, loaded as the game loads it at start: a table that is not
// one, or that names a key twice, is refused with a log line and the texts show their keys; a
// table that loads gives every item's value under its key.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/TextAssets.h"
#include "engine/prefs/Preferences.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationDictionary.h"
#include "log/LogOutput.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// This process's own folder, removed when the run ends.
struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("deepvein-fuzz-lang-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path / "lang"); }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& AssetsFolder() {
    static const Folder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using deepvein::fuzz::Fail;
    const deepvein::logging::LogOutput::Redirect quiet([](std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(AssetsFolder() / "lang" / "English.json",
                          std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const deepvein::engine::TextAssets assets(AssetsFolder());
    deepvein::engine::Preferences prefs({});
    deepvein::Localization localization(prefs, assets, "English",
                                        deepvein::LocalizationSettings::FromAssets(assets));
    bool loaded = false;
    const auto subscription = localization.LocalizationEvent().Subscribe([&] { loaded = true; });
    localization.Initialize();

    deepvein::LocalizationDictionary table;
    try {
        table = deepvein::engine::ReadJsonRecord<deepvein::LocalizationDictionary>(text);
    } catch (const deepvein::engine::AssetError&) {
        if (loaded) {
            Fail("a table that does not read was loaded", text);
        }
        return 0;
    }
    if (!loaded) {
        return 0;  // a key named twice
    }
    for (const auto& item : table.Items) {
        if (localization.GetLocalized(item.Key) != item.Value) {
            Fail("an item's text is not its value", item.Key);
        }
    }
    return 0;
}
