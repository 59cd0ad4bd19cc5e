#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace deepvein::protocol {

// Why a piece of wire data was refused: where (a JSON pointer such as "/System/Ban", "" for the
// whole value) and what was wrong, so a server can answer with it and a log line can show it.
struct ProtocolError {
    std::string Path;
    std::string Reason;

    // "/System/Ban: expected a boolean, got string" (or the bare reason at the root).
    std::string Describe() const { return Path.empty() ? Reason : Path + ": " + Reason; }

    friend bool operator==(const ProtocolError&, const ProtocolError&) = default;
};

// A decoded value or the error that stopped decoding.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : _value(std::move(value)) {}
    Result(ProtocolError error) : _error(std::move(error)) {}

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }

    const T& Value() const& {
        assert(Ok());
        return *_value;
    }
    T& Value() & {
        assert(Ok());
        return *_value;
    }
    T&& Value() && {
        assert(Ok());
        return std::move(*_value);
    }
    const ProtocolError& Error() const {
        assert(!Ok());
        return _error;
    }

private:
    std::optional<T> _value;
    ProtocolError _error;
};

// The value of a check that produces nothing but its verdict.
struct Valid {};
using Validation = Result<Valid>;

}  // namespace deepvein::protocol
