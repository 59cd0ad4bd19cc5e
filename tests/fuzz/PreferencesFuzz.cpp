// The preferences file on arbitrary bytes, read as the game reads it at start: anything but a
// JSON object starts an empty store and is kept aside, byte for byte, as "<file>.corrupt"; an
// object keeps the values the store can hold, and the file the store then writes reads back as
// the same store.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/prefs/Preferences.h"
#include "log/LogOutput.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// This process's own folder, removed when the run ends.
struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("deepvein-fuzz-prefs-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& WorkFolder() {
    static const Folder folder;
    return folder.path;
}

void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using deepvein::fuzz::Fail;
    // Every input that is not an object warns; the warnings would cost more than the run.
    const deepvein::logging::LogOutput::Redirect quiet([](std::string_view) {});
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto file = WorkFolder() / "preferences.json";
    const auto aside = WorkFolder() / "preferences.json.corrupt";
    std::filesystem::remove(aside);
    Write(file, bytes);

    std::string text;
    {
        const deepvein::engine::Preferences prefs(file);
        text = prefs.Text();
    }
    if (std::filesystem::exists(aside)) {
        if (ReadAll(aside) != bytes) {
            Fail("the corrupt file was not kept as it was", bytes);
        }
        if (!nlohmann::json::parse(text).empty()) {
            Fail("a corrupt file gave values", text);
        }
        return 0;
    }
    Write(file, text);
    const deepvein::engine::Preferences again(file);
    if (again.Text() != text) {
        Fail("the stored preferences read back differently", text + " -> " + again.Text());
    }
    return 0;
}
