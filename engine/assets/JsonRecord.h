#pragma once

// Maps JSON objects onto plain C++ records through a field table the record declares:
//
//     struct LocalizationItem {
//         std::string Key;
//         std::string Value;
//         static constexpr auto JsonFields() {
//             return std::tuple{JsonField{"Key", &LocalizationItem::Key},
//                               JsonField{"Value", &LocalizationItem::Value}};
//         }
//     };
//
// Reading ignores unknown members and, by default, leaves absent ones at the record's defaults;
// read with JsonAbsent::Refuse, an absent member other than an optional throws AssetError naming
// it ("Items[2].Key is missing"). A member of the wrong type throws AssetError naming it
// ("Items[2].Key: expected a string, got a number"), never a silent zero. Supported members: bool,
// integers (range checked), floating point, std::string, std::vector and std::optional of those,
// and nested records.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetError.h"

namespace deepvein::engine {

// One entry of a record's field table: the JSON member name and the record member it fills.
template <class Record, class Member>
struct JsonField {
    std::string_view name;
    Member Record::*member;
};

// Spelled out for compilers that do not deduce aggregate template arguments (clang 14).
template <class Record, class Member>
JsonField(std::string_view, Member Record::*) -> JsonField<Record, Member>;

template <class T>
concept JsonRecordType = requires {
    T::JsonFields();
};

// What reading does with a member the JSON object does not have.
enum class JsonAbsent {
    KeepDefault,  // the record's own value stays
    Refuse,       // an error naming the member, unless it is an optional
};

namespace json_record_detail {

[[noreturn]] void FailType(const std::string& path, std::string_view expected,
                           const nlohmann::json& actual);
[[noreturn]] void FailRange(const std::string& path, const nlohmann::json& actual);
[[noreturn]] void FailAbsent(const std::string& path);
nlohmann::json Parse(std::string_view text);
std::string MemberPath(const std::string& parent, std::string_view name);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
void Read(const nlohmann::json& json, T& target, const std::string& path, JsonAbsent absent);

template <class T>
T ReadInteger(const nlohmann::json& json, const std::string& path) {
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            FailRange(path, json);
        }
        return static_cast<T>(value);
    }
    if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (value < 0 || static_cast<std::uint64_t>(value) > std::numeric_limits<T>::max()) {
                FailRange(path, json);
            }
        } else {
            if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
                FailRange(path, json);
            }
        }
        return static_cast<T>(value);
    }
    FailType(path, "an integer", json);
}

template <JsonRecordType Record>
void ReadRecord(const nlohmann::json& json, Record& record, const std::string& path,
                JsonAbsent absent) {
    if (!json.is_object()) {
        FailType(path, "an object", json);
    }
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    using Member = std::remove_cvref_t<decltype(record.*(field.member))>;
                    auto found = json.find(field.name);
                    if (found != json.end()) {
                        Read(*found, record.*(field.member), MemberPath(path, field.name), absent);
                    } else if (absent == JsonAbsent::Refuse && !IsOptional<Member>::value) {
                        FailAbsent(MemberPath(path, field.name));
                    }
                }(),
                ...);
        },
        Record::JsonFields());
}

template <class T>
void Read(const nlohmann::json& json, T& target, const std::string& path, JsonAbsent absent) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            FailType(path, "a boolean", json);
        }
        target = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        target = ReadInteger<T>(json, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            FailType(path, "a number", json);
        }
        double value = json.get<double>();
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            FailRange(path, json);
        }
        target = static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            FailType(path, "a string", json);
        }
        target = json.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            FailType(path, "an array", json);
        }
        T items(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            Read(json[i], items[i], path + "[" + std::to_string(i) + "]", absent);
        }
        target = std::move(items);
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type value{};
        Read(json, value, path, absent);
        target = std::move(value);
    } else {
        static_assert(JsonRecordType<T>, "no JSON reading for this member type");
        ReadRecord(json, target, path, absent);
    }
}

template <class T>
nlohmann::json Write(const T& value) {
    if constexpr (IsVector<T>::value) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : value) {
            items.push_back(Write(item));
        }
        return items;
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : nlohmann::json();
    } else if constexpr (JsonRecordType<T>) {
        nlohmann::json object = nlohmann::json::object();
        std::apply(
            [&](const auto&... field) {
                ((object[std::string(field.name)] = Write(value.*(field.member))), ...);
            },
            T::JsonFields());
        return object;
    } else {
        return nlohmann::json(value);
    }
}

}  // namespace json_record_detail

// Fills `record` from a parsed JSON object.
template <JsonRecordType Record>
void ReadJsonRecord(const nlohmann::json& json, Record& record,
                    JsonAbsent absent = JsonAbsent::KeepDefault) {
    json_record_detail::ReadRecord(json, record, {}, absent);
}

// A record from JSON text; throws AssetError for text that is not JSON or does not fit.
template <JsonRecordType Record>
Record ReadJsonRecord(std::string_view text, JsonAbsent absent = JsonAbsent::KeepDefault) {
    Record record{};
    ReadJsonRecord(json_record_detail::Parse(text), record, absent);
    return record;
}

// The record as a JSON object with every member of its table; an empty optional is null.
template <JsonRecordType Record>
nlohmann::json WriteJsonRecord(const Record& record) {
    return json_record_detail::Write(record);
}

}  // namespace deepvein::engine
