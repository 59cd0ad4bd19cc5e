/*
 * Turns parsed JSON into typed values, throwing a DecodeFailure that carries the path of the
 * member at fault. JsonObjectReader looks a member up by key, tests its form and assigns it
 * directly; when the test fails, it builds the path and calls the matching Read function, which
 * throws with the exact reason. A scalar member that is absent leaves its target as it was, so
 * defaults are whatever the caller put there. Lookups record their keys for Finish, which must
 * therefore come after all the reads.
 */
#include "protocol/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace deepvein::protocol {

namespace {

[[noreturn]] void FailType(const std::string& path, std::string_view expected,
                           const nlohmann::json& value) {
    // The library calls every numeric kind "number", so a fraction is named apart: 1.5 read as an
    // integer would otherwise report "expected an integer, got number".
    std::string got = value.type_name();
    if (value.is_number_float()) {
        got = "a fractional number";
    }
    FailDecode(path, "expected " + std::string(expected) + ", got " + got);
}

// Whether a member already has its stored form. The readers take the member from here on the
// common path and go through the Read* functions, which name the path, only to fail: no path
// is built for a field that passes.
bool IsInt32(const nlohmann::json& value) {
    // Unsigned values also count as integers for the library, so they are tested first: 2^64 - 1
    // taken as a signed 64-bit number would become -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (!value.is_number_integer()) {
        return false;
    }
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

bool IsInt64(const nlohmann::json& value) {
    // Only an unsigned value can be out of range here, since a signed one is already stored in 64
    // bits.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    }
    return value.is_number_integer();
}

}  // namespace

// Leaves by exception, so the readers can put their casts right after a failed check without
// returning first.
void FailDecode(std::string path, std::string reason) {
    throw DecodeFailure(ProtocolError{std::move(path), std::move(reason)});
}

// Escapes keys as JSON Pointer does, so a slash inside a key is not taken for a separator: "/a"
// and "b/c" give "/a/b~1c". A "~" becomes "~0" to keep it apart from the escapes.
std::string JoinPath(const std::string& parent, std::string_view key) {
    std::string path = parent;
    path.reserve(parent.size() + key.size() + 1);
    path += '/';
    for (const char c : key) {
        if (c == '~') {
            path += "~0";
        } else if (c == '/') {
            path += "~1";
        } else {
            path += c;
        }
    }
    return path;
}

// An index is all digits and needs no escaping: "/items" and 3 give "/items/3".
std::string JoinPath(const std::string& parent, std::size_t index) {
    return parent + '/' + std::to_string(index);
}

bool ReadBool(const nlohmann::json& value, const std::string& path) {
    if (!value.is_boolean()) {
        FailType(path, "a boolean", value);
    }
    return value.get<bool>();
}

std::int64_t ReadInt64(const nlohmann::json& value, const std::string& path) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // Checked before the cast, which would turn 2^63 into a negative number.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            FailDecode(path, "integer out of the 64-bit range");
        }
        return static_cast<std::int64_t>(number);
    }
    if (!value.is_number_integer()) {
        FailType(path, "an integer", value);
    }
    return value.get<std::int64_t>();
}

std::int32_t ReadInt32(const nlohmann::json& value, const std::string& path) {
    // Signed and unsigned storage both pass, so what fails is a fraction or no number at all. 1.0
    // fails too, because it is stored as floating point.
    if (!value.is_number_integer()) {
        FailType(path, "an integer", value);
    }
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            FailDecode(path, "integer out of the 32-bit range");
        }
        return static_cast<std::int32_t>(value.get<std::uint64_t>());
    }
    const auto number = value.get<std::int64_t>();
    // Both ends matter for signed storage: -2147483648 passes and -2147483649 fails.
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        FailDecode(path, "integer out of the 32-bit range");
    }
    return static_cast<std::int32_t>(number);
}

double ReadFiniteDouble(const nlohmann::json& value, const std::string& path) {
    if (!value.is_number()) {
        FailType(path, "a number", value);
    }
    // Integers are accepted too, and those beyond 2^53 may be rounded. JSON text has no infinity
    // or NaN, but a value built in memory can hold them.
    const auto number = value.get<double>();
    if (!std::isfinite(number)) {
        FailDecode(path, "number is not finite");
    }
    return number;
}

std::string ReadString(const nlohmann::json& value, const std::string& path) {
    if (!value.is_string()) {
        FailType(path, "a string", value);
    }
    return value.get<std::string>();
}

std::optional<std::string> ReadOptionalString(const nlohmann::json& value,
                                              const std::string& path) {
    // Null gives an empty optional, unlike an absent member, for which the object reader leaves
    // the target alone.
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        FailType(path, "a string or null", value);
    }
    return value.get<std::string>();
}

Timestamp ReadTimestamp(const nlohmann::json& value, const std::string& path) {
    if (!value.is_string()) {
        FailType(path, "a timestamp text", value);
    }
    // The reference avoids copying the text and needs the string check above, as the library
    // throws its own exception on another type.
    const auto timestamp = ParseTimestamp(value.get_ref<const std::string&>());
    if (!timestamp) {
        FailDecode(path, "expected an RFC 3339 UTC timestamp such as 2024-05-01T12:30:00Z");
    }
    return *timestamp;
}

JsonObjectReader::JsonObjectReader(const nlohmann::json& object, std::string path,
                                   UnknownFields unknown)
    : _object(object), _path(std::move(path)), _unknown(unknown) {
    // Failing in the constructor means that no reader ever exists for an array or a plain value.
    if (!_object.is_object()) {
        FailType(_path, "an object", _object);
    }
}

// A nested reader keeps its parent's address, so the parent must outlive it and stay in place. It
// takes over the parent's rule for unknown fields and puts off building its path until Path() is
// called.
JsonObjectReader::JsonObjectReader(const nlohmann::json& object, const JsonObjectReader& parent,
                                   std::string_view key)
    : _object(object), _parent(&parent), _key(key), _unknown(parent._unknown) {
    if (!_object.is_object()) {
        FailType(Path(), "an object", _object);
    }
}

const std::string& JsonObjectReader::Path() const {
    // A nested path is built on the first call, by asking the parents in turn, and then kept:
    // under a root with path "/player", the key "gold" gives "/player/gold". A root reader already
    // has its path from the constructor.
    if (_parent != nullptr && !_pathBuilt) {
        _path = JoinPath(_parent->Path(), _key);
        _pathBuilt = true;
    }
    return _path;
}

const nlohmann::json* JsonObjectReader::Find(std::string_view key) {
    // The key is recorded even when the member is absent, which does no harm, as Finish only
    // checks members that are present.
    _known.push_back(key);
    const auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
}

void JsonObjectReader::Read(std::string_view key, bool& target) {
    if (const nlohmann::json* member = Find(key)) {
        target =
            member->is_boolean() ? member->get<bool>() : ReadBool(*member, JoinPath(Path(), key));
    }
}

void JsonObjectReader::Read(std::string_view key, std::int32_t& target) {
    if (const nlohmann::json* member = Find(key)) {
        // The 64-bit read works for both kinds of storage, and the range test has already made the
        // narrowing lossless.
        target = IsInt32(*member) ? static_cast<std::int32_t>(member->get<std::int64_t>())
                                  : ReadInt32(*member, JoinPath(Path(), key));
    }
}

void JsonObjectReader::Read(std::string_view key, std::int64_t& target) {
    if (const nlohmann::json* member = Find(key)) {
        target = IsInt64(*member) ? member->get<std::int64_t>()
                                  : ReadInt64(*member, JoinPath(Path(), key));
    }
}

void JsonObjectReader::Read(std::string_view key, double& target) {
    if (const nlohmann::json* member = Find(key)) {
        // The type test must come first, because the library throws its own exception when asked
        // for a double from something that is not a number.
        const bool finite = member->is_number() && std::isfinite(member->get<double>());
        target = finite ? member->get<double>() : ReadFiniteDouble(*member, JoinPath(Path(), key));
    }
}

void JsonObjectReader::Read(std::string_view key, std::optional<std::string>& target) {
    if (const nlohmann::json* member = Find(key)) {
        if (member->is_string()) {
            target = member->get_ref<const std::string&>();
        } else if (member->is_null()) {
            target = std::nullopt;
        } else {
            target = ReadOptionalString(*member, JoinPath(Path(), key));
        }
    }
}

void JsonObjectReader::Read(std::string_view key, Timestamp& target) {
    if (const nlohmann::json* member = Find(key)) {
        std::optional<Timestamp> timestamp;
        if (member->is_string()) {
            timestamp = ParseTimestamp(member->get_ref<const std::string&>());
        }
        // A text that does not parse goes through ReadTimestamp a second time, just to fail with
        // the path; a value that is not a string fails there on its type.
        target = timestamp ? *timestamp : ReadTimestamp(*member, JoinPath(Path(), key));
    }
}

void JsonObjectReader::Read(std::string_view key, BigDoubleStruct& target) {
    // A half that is missing inside the object leaves that half of the target unchanged.
    Object(key, [&target](JsonObjectReader& big) {
        big.Read("Mantissa", target.Mantissa);
        big.Read("Exponent", target.Exponent);
    });
}

// The count is an exclusive bound: with 3, the values 0, 1 and 2 pass, and 3 fails with "not
// within 0..2".
void JsonObjectReader::ReadEnum(std::string_view key, std::int32_t& target, std::int32_t count) {
    if (const nlohmann::json* member = Find(key)) {
        if (IsInt32(*member)) {
            const auto value = static_cast<std::int32_t>(member->get<std::int64_t>());
            if (value >= 0 && value < count) {
                target = value;
                return;
            }
        }
        const std::string path = JoinPath(Path(), key);
        // Reached by a wrong type, a number beyond 32 bits or one outside the enumeration;
        // ReadInt32 throws for the first two and the test below for the third.
        const std::int32_t value = ReadInt32(*member, path);
        if (value < 0 || value >= count) {
            FailDecode(path, "enumeration value " + std::to_string(value) + " is not within 0.." +
                                 std::to_string(count - 1));
        }
        target = value;
    }
}

void JsonObjectReader::Finish() const {
    if (_unknown == UnknownFields::Ignore) {
        return;
    }
    for (const auto& [key, value] : _object.items()) {
        // Members come in key order, so the first unknown one in that order is reported and the
        // rest are not looked at.
        if (std::find(_known.begin(), _known.end(), key) == _known.end()) {
            FailDecode(JoinPath(Path(), key), "unknown field");
        }
    }
}

}  // namespace deepvein::protocol
