/*
 * Turns the failures met while reading a record into AssetError messages that name the member at
 * fault. The reading templates extend a path with MemberPath as they descend and hand it to one of
 * the Fail functions, which throw and so end the whole read.
 */
#include "engine/assets/JsonRecord.h"

namespace deepvein::engine::json_record_detail {
namespace {

std::string Described(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        // Named apart from other numbers so that 2.5 in an integer member reads "expected an
        // integer, got a floating-point number".
        case nlohmann::json::value_t::number_float:
            return "a floating-point number";
        default:
            return "a number";
    }
}

// The path is empty only for the outermost value, so the text "[]" gives "JSON text: expected an
// object, got an array".
std::string Where(const std::string& path) {
    return path.empty() ? "JSON text" : path;
}

}  // namespace

void FailType(const std::string& path, std::string_view expected, const nlohmann::json& actual) {
    throw AssetError(Where(path) + ": expected " + std::string(expected) + ", got " +
                     Described(actual));
}

void FailRange(const std::string& path, const nlohmann::json& actual) {
    throw AssetError(Where(path) + ": " + actual.dump() + " is out of range");
}

void FailAbsent(const std::string& path) {
    throw AssetError(path + " is missing");
}

nlohmann::json Parse(std::string_view text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Not only syntax: a number too large for a double ("1e400") is out_of_range.
        throw AssetError(std::string("JSON text is not valid: ") + error.what());
    }
}

// No dot is put before a top-level name: "" and "Items" give "Items", while "Items[2]" and "Key"
// give "Items[2].Key".
std::string MemberPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "." + std::string(name);
}

}  // namespace deepvein::engine::json_record_detail
