#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace deepvein {

namespace detail {
// The per-process mask, drawn once from the system's entropy.
std::uint64_t SafeValueKey();
}  // namespace detail

// A whole number that is never held in plain form, so a memory scanner looking
// for the gem count or a level does not find it. Reading gives the plain value.
template <std::signed_integral T>
class SafeValue {
public:
    SafeValue() : SafeValue(T{0}) {}
    SafeValue(T value) : _masked(Mask(value)) {}  // NOLINT(google-explicit-constructor)

    operator T() const { return Unmask(_masked); }  // NOLINT(google-explicit-constructor)
    T Value() const { return Unmask(_masked); }

    std::string ToString() const { return std::to_string(Value()); }

    // Only a plain integer of the same width compares; anything else does not compile.
    bool Equals(T other) const { return Value() == other; }
    template <typename U>
    requires(!std::same_as<U, T>) bool Equals(U) const = delete;

private:
    using Bits = std::make_unsigned_t<T>;

    static Bits Key() { return static_cast<Bits>(detail::SafeValueKey()); }
    static Bits Mask(T value) { return static_cast<Bits>(value) ^ Key(); }
    static T Unmask(Bits masked) { return static_cast<T>(masked ^ Key()); }

    Bits _masked = Key();
};

using SafeInt = SafeValue<std::int32_t>;
using SafeLong = SafeValue<std::int64_t>;

}  // namespace deepvein
