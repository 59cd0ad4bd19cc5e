#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace deepvein::engine {

// A colour with straight (not premultiplied) alpha, each channel in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);

    // Six hexadecimal digits RRGGBB, upper case, no alpha: the form rich-text colour tags take.
    std::string ToHexRgb() const;
    // "#RRGGBBAA", for the driver and logs.
    std::string ToHexRgba() const;

    static Color Lerp(const Color& from, const Color& to, float t);

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace deepvein::engine
