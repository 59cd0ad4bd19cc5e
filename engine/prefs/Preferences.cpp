/*
 * Keeps typed values in a map that is filled from a JSON file at construction and turned back into
 * JSON by Text. Setters go through Store, which marks the contents dirty only on a real change;
 * Save hands the whole text to the writer and clears the mark. A failed write is logged by a later
 * Save or by Flush, which waits for the writer first. With an empty path there is no writer, so
 * saving does nothing while reading and setting values still work.
 */
#include "engine/prefs/Preferences.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/EngineLog.h"
#include "engine/io/LatestWinsWriter.h"
#include "engine/prefs/ConfigDirectory.h"

namespace deepvein::engine {
namespace {

using nlohmann::json;

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

using StoredValue = std::variant<int, float, std::string>;

// The JSON value as the store holds it, or nothing for values the store cannot hold.
std::optional<StoredValue> FromJson(const json& value) {
    // The spelling in the file picks the type: 5 becomes an int and 5.0 a float, and GetFloat on
    // the first answers its fallback.
    if (value.is_number_integer()) {
        // Both signed and unsigned JSON integers land here; only 32-bit values are ints.
        if (value.is_number_unsigned()) {
            auto number = value.get<std::uint64_t>();
            // 2147483647 is kept and 2147483648 is ignored, rather than wrapping to a negative
            // int.
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return StoredValue{static_cast<int>(number)};
            }
            return std::nullopt;
        }
        auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return StoredValue{static_cast<int>(number)};
        }
        return std::nullopt;
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // Checked while still a double, because converting a value beyond float's range is
        // undefined: 1e39 is refused, as float ends near 3.4e38.
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
            return StoredValue{static_cast<float>(number)};
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        return StoredValue{value.get<std::string>()};
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path Preferences::DefaultFile() {
    std::filesystem::path directory = ConfigDirectory::Resolve();
    // An empty directory is passed on as it is; joining the name to it would give a relative path
    // in the working directory.
    return directory.empty() ? directory : directory / "preferences.json";
}

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
    if (_file.empty()) {
        EngineLog::Warning("Preferences have no config directory and are kept in memory only");
        return;
    }
    // The file is read before the writer exists, so loading cannot overlap a write of this store.
    Load();
    _writer = std::make_unique<LatestWinsWriter>(_file);
}

Preferences::~Preferences() {
    if (_writer) {
        // Flushing here also logs a failure of the last write, which no later call could report.
        Flush();
    }
}

void Preferences::Load() {
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        // Copied at once, before the exists check below can change errno.
        int error = errno;
        std::error_code exists;
        if (std::filesystem::exists(_file, exists)) {
            EngineLog::Warning("Preferences file " + Quoted(_file) + " could not be read (" +
                               std::strerror(error) + "), starting empty");
        }
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        EngineLog::Warning("Preferences file " + Quoted(_file) +
                           " could not be read, starting empty");
        return;
    }

    // Without exceptions a syntax error yields a discarded value, which is not an object, so
    // broken JSON, an empty file and a valid document such as [1, 2] all count as corrupt.
    json document = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) {
        // Kept beside the new file rather than overwritten by the next save.
        std::filesystem::path aside = _file;
        aside += ".corrupt";
        std::error_code moved;
        std::filesystem::rename(_file, aside, moved);
        EngineLog::Warning("Preferences file " + Quoted(_file) + " is corrupt, starting empty" +
                           (moved ? std::string() : "; kept as " + Quoted(aside)));
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (auto stored = FromJson(value)) {
            _values.emplace(key, std::move(*stored));
        } else {
            // The ignored value does not enter _values, so the next file written no longer has
            // this key.
            EngineLog::Warning("Preferences file " + Quoted(_file) + ": ignored the value of \"" +
                               key + "\", not an int, float or string");
        }
    }
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return fallback;
    }
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return fallback;
    }
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return std::string(fallback);
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
        _dirty = true;
    }
}

void Preferences::DeleteAll() {
    if (!_values.empty()) {
        _values.clear();
        _dirty = true;
    }
}

void Preferences::Store(std::string_view key, Value value) {
    // The map's transparent comparison finds a string_view without building a string; the key is
    // copied only when it is new.
    auto found = _values.find(key);
    if (found == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else if (found->second != value) {
        // Variants holding different types compare unequal, so replacing int 1 with float 1.0
        // counts as a change.
        found->second = std::move(value);
    } else {
        return;
    }
    _dirty = true;
}

void Preferences::Save() {
    if (!_writer) {
        return;
    }
    // Comes before the dirty check, so an earlier failure is logged even when there is nothing new
    // to save.
    ReportWriteFailure();
    if (!_dirty) {
        return;
    }
    _writer->Write(Text());
    // Cleared at the hand-over, before the outcome is known. Each text is the whole store, so a
    // later one carries these values too.
    _dirty = false;
}

std::string Preferences::Text() const {
    // Starting from an object makes an empty store "{}"; a default json would be written as null,
    // which Load takes for corrupt.
    json document = json::object();
    for (const auto& [key, value] : _values) {
        std::visit([&document, &key = key](const auto& v) { document[key] = v; }, value);
    }
    // Replacement characters rather than an exception for text that is not UTF-8.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

void Preferences::Flush() {
    Save();
    if (_writer) {
        _writer->Flush();
        ReportWriteFailure();
    }
}

void Preferences::ReportWriteFailure() {
    // Needs a writer: both callers check for one first.
    if (auto error = _writer->TakeError()) {
        EngineLog::Error("Preferences could not be saved: " + *error);
    }
}

}  // namespace deepvein::engine
