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
#include "engine/prefs/ConfigDirectory.h"
#include "engine/prefs/PreferencesWriter.h"

namespace deepvein::engine {
namespace {

using nlohmann::json;

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

using StoredValue = std::variant<int, float, std::string>;

// The JSON value as the store holds it, or nothing for values the store cannot hold.
std::optional<StoredValue> FromJson(const json& value) {
    if (value.is_number_integer()) {
        // Both signed and unsigned JSON integers land here; only 32-bit values are ints.
        if (value.is_number_unsigned()) {
            auto number = value.get<std::uint64_t>();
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
    return directory.empty() ? directory : directory / "preferences.json";
}

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) {
        EngineLog::Warning("Preferences have no config directory and are kept in memory only");
        return;
    }
    Load();
    writer_ = std::make_unique<PreferencesWriter>(file_);
}

Preferences::~Preferences() {
    if (writer_) {
        Flush();
    }
}

void Preferences::Load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        int error = errno;
        std::error_code exists;
        if (std::filesystem::exists(file_, exists)) {
            EngineLog::Warning("Preferences file " + Quoted(file_) + " could not be read (" +
                               std::strerror(error) + "), starting empty");
        }
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        EngineLog::Warning("Preferences file " + Quoted(file_) +
                           " could not be read, starting empty");
        return;
    }

    json document = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) {
        // Kept beside the new file rather than overwritten by the next save.
        std::filesystem::path aside = file_;
        aside += ".corrupt";
        std::error_code moved;
        std::filesystem::rename(file_, aside, moved);
        EngineLog::Warning("Preferences file " + Quoted(file_) + " is corrupt, starting empty" +
                           (moved ? std::string() : "; kept as " + Quoted(aside)));
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (auto stored = FromJson(value)) {
            values_.emplace(key, std::move(*stored));
        } else {
            EngineLog::Warning("Preferences file " + Quoted(file_) + ": ignored the value of \"" +
                               key + "\", not an int, float or string");
        }
    }
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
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
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
        dirty_ = true;
    }
}

void Preferences::DeleteAll() {
    if (!values_.empty()) {
        values_.clear();
        dirty_ = true;
    }
}

void Preferences::Store(std::string_view key, Value value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (found->second != value) {
        found->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

void Preferences::Save() {
    if (!writer_) {
        return;
    }
    ReportWriteFailure();
    if (!dirty_) {
        return;
    }
    writer_->Submit(Text());
    dirty_ = false;
}

std::string Preferences::Text() const {
    json document = json::object();
    for (const auto& [key, value] : values_) {
        std::visit([&document, &key = key](const auto& v) { document[key] = v; }, value);
    }
    // Replacement characters rather than an exception for text that is not UTF-8.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

void Preferences::Flush() {
    Save();
    if (writer_) {
        writer_->Flush();
        ReportWriteFailure();
    }
}

void Preferences::ReportWriteFailure() {
    if (auto error = writer_->TakeError()) {
        EngineLog::Error("Preferences could not be saved: " + *error);
    }
}

}  // namespace deepvein::engine
