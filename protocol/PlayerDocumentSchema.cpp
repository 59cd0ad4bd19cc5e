#include "protocol/PlayerDocumentSchema.h"

#include <optional>
#include <string>

#include "protocol/BoundedJson.h"
#include "protocol/JsonReader.h"
#include "protocol/PlayerDocumentJson.h"
#include "protocol/PlayerDocumentRanges.h"

namespace deepvein::protocol {
namespace {

// The path of the first string holding U+0000, if any. `value` is within the depth limit, so
// the recursion is bounded.
std::optional<std::string> FindNulString(const nlohmann::json& value, const std::string& path) {
    if (value.is_string()) {
        if (value.get_ref<const std::string&>().find('\0') != std::string::npos) {
            return path;
        }
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (auto found = FindNulString(member, JoinPath(path, key))) {
                return found;
            }
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (auto found = FindNulString(value[i], JoinPath(path, i))) {
                return found;
            }
        }
    }
    return std::nullopt;
}

// The same search without the paths, which are spelled out only for a document that has one.
bool HasNulString(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get_ref<const std::string&>().find('\0') != std::string::npos;
    }
    if (value.is_structured()) {
        for (const nlohmann::json& member : value) {
            if (HasNulString(member)) {
                return true;
            }
        }
    }
    return false;
}

// The rules after the nesting check, which the caller has made.
Validation ValidateWithinDepth(const nlohmann::json& document) {
    // One set of rules for reading and for checking: a document that passes here decodes.
    auto decoded = DecodePlayerDocument(document, UnknownFields::Reject);
    if (!decoded) {
        return decoded.Error();
    }
    if (auto inRange = CheckPlayerDocumentRanges(decoded.Value()); !inRange) {
        return inRange.Error();
    }
    // Not every store can keep it (PostgreSQL's jsonb refuses \u0000), so no store does.
    if (HasNulString(document)) {
        return ProtocolError{*FindNulString(document, ""), "string contains U+0000"};
    }
    return Valid{};
}

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string PlainMessage(std::string_view message) {
    const auto tagEnd = message.find("] ");
    if (tagEnd != std::string_view::npos) {
        message.remove_prefix(tagEnd + 2);
    }
    return std::string(message);
}

}  // namespace

Validation ValidatePlayerDocument(const nlohmann::json& document) {
    if (!document.is_object()) {
        return ProtocolError{"", std::string("expected an object, got ") + document.type_name()};
    }
    if (!JsonDepthWithin(document, kMaxPlayerDocumentDepth)) {
        return ProtocolError{
            "", "nested deeper than " + std::to_string(kMaxPlayerDocumentDepth) + " levels"};
    }
    return ValidateWithinDepth(document);
}

Result<nlohmann::json> ParsePlayerDocumentText(std::string_view text) {
    if (text.size() > kMaxPlayerDocumentBytes) {
        return ProtocolError{"",
                             "larger than " + std::to_string(kMaxPlayerDocumentBytes) + " bytes"};
    }
    // One pass: nlohmann's parser keeps its nesting on the heap, not the stack, and the size
    // limit bounds what a deep input can take; the depth is checked (iteratively) before
    // anything recursive walks the tree.
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        return ProtocolError{"", "not valid JSON at byte " + std::to_string(error.byte) + ": " +
                                     PlainMessage(error.what())};
    } catch (const nlohmann::json::exception& error) {
        return ProtocolError{"", "not valid JSON: " + PlainMessage(error.what())};
    }
    if (!JsonDepthWithin(document, kMaxPlayerDocumentDepth)) {
        return ProtocolError{
            "", "nested deeper than " + std::to_string(kMaxPlayerDocumentDepth) + " levels"};
    }
    if (!document.is_object()) {
        return ProtocolError{"", std::string("expected an object, got ") + document.type_name()};
    }
    auto valid = ValidateWithinDepth(document);
    if (!valid) {
        return valid.Error();
    }
    return document;
}

}  // namespace deepvein::protocol
