#pragma once

// Field-by-field reading of JSON records with the path of every failure. The codecs of this
// folder use it so that absent fields keep their defaults and a wrong type names where it was.

#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/BigDoubleStruct.h"
#include "protocol/ProtocolError.h"
#include "protocol/Timestamp.h"

namespace deepvein::protocol {

// Thrown by the readers; the codecs' entry points turn it into a Result.
class DecodeFailure : public std::exception {
public:
    explicit DecodeFailure(ProtocolError error) : _error(std::move(error)) {}
    const char* what() const noexcept override { return _error.Reason.c_str(); }
    const ProtocolError& Error() const { return _error; }

private:
    ProtocolError _error;
};

[[noreturn]] void FailDecode(std::string path, std::string reason);

// "/a/b" from "/a" and "b", with '~' and '/' escaped as a JSON pointer wants them.
std::string JoinPath(const std::string& parent, std::string_view key);
std::string JoinPath(const std::string& parent, std::size_t index);

// Each reads one value of the given kind, failing on any other.
bool ReadBool(const nlohmann::json& value, const std::string& path);
std::int32_t ReadInt32(const nlohmann::json& value, const std::string& path);
std::int64_t ReadInt64(const nlohmann::json& value, const std::string& path);
double ReadFiniteDouble(const nlohmann::json& value, const std::string& path);
std::string ReadString(const nlohmann::json& value, const std::string& path);
std::optional<std::string> ReadOptionalString(const nlohmann::json& value, const std::string& path);
Timestamp ReadTimestamp(const nlohmann::json& value, const std::string& path);

enum class UnknownFields { Ignore, Reject };

// Reads the members of one object by name. Absent members leave the target untouched.
class JsonObjectReader {
public:
    // Fails unless `object` is an object.
    JsonObjectReader(const nlohmann::json& object, std::string path, UnknownFields unknown);

    // The member, or nullptr when absent; either way the name counts as known.
    const nlohmann::json* Find(std::string_view key);

    void Read(std::string_view key, bool& target);
    void Read(std::string_view key, std::int32_t& target);
    void Read(std::string_view key, std::int64_t& target);
    void Read(std::string_view key, double& target);
    void Read(std::string_view key, std::optional<std::string>& target);
    void Read(std::string_view key, Timestamp& target);
    void Read(std::string_view key, BigDoubleStruct& target);
    // An integer in [0, count): the stored form of an enumeration.
    void ReadEnum(std::string_view key, std::int32_t& target, std::int32_t count);

    // Runs `read(JsonObjectReader&)` on a nested object member.
    template <class ReadFn>
    void Object(std::string_view key, ReadFn&& read) {
        if (const nlohmann::json* member = Find(key)) {
            JsonObjectReader nested(*member, *this, key);
            read(nested);
            nested.Finish();
        }
    }

    // Runs `read(const nlohmann::json& element, const std::string& path)` per element of an
    // array member.
    template <class ReadFn>
    void Array(std::string_view key, ReadFn&& read) {
        const nlohmann::json* member = Find(key);
        if (member == nullptr) {
            return;
        }
        const std::string path = JoinPath(Path(), key);
        if (!member->is_array()) {
            FailDecode(path, std::string("expected an array, got ") + member->type_name());
        }
        for (std::size_t i = 0; i < member->size(); ++i) {
            read((*member)[i], JoinPath(path, i));
        }
    }

    UnknownFields Unknown() const { return _unknown; }
    const std::string& Path() const;

    // Fails on a member that was never asked for, when unknown fields are rejected.
    void Finish() const;

private:
    // A member object of `parent`'s, whose path is only spelled out when something fails.
    JsonObjectReader(const nlohmann::json& object, const JsonObjectReader& parent,
                     std::string_view key);

    const nlohmann::json& _object;
    const JsonObjectReader* _parent = nullptr;  // outlives this reader: it is on the stack below
    std::string_view _key;
    mutable std::string _path;
    mutable bool _pathBuilt = false;
    UnknownFields _unknown = UnknownFields::Ignore;
    std::vector<std::string_view> _known;
};

// Runs a decoder body, turning a DecodeFailure into the Result's error.
template <class T, class DecodeFn>
Result<T> CatchDecodeFailure(DecodeFn&& decode) {
    try {
        return decode();
    } catch (const DecodeFailure& failure) {
        return failure.Error();
    }
}

}  // namespace deepvein::protocol
