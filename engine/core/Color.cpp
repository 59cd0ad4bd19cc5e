/*
 * Converts colours between float channels, bytes and hexadecimal text, and blends two of them.
 * Parsing goes through HexDigit and FromBytes, while writing goes through ToByte and AppendByte.
 * ToHexRgba builds on ToHexRgb and adds the '#' and the alpha.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace deepvein::engine {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

std::uint8_t ToByte(float channel) {
    // Clamping first keeps out-of-range channels from wrapping in the cast; 0.5 gives 127.5, which
    // rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

void AppendByte(std::string& out, std::uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // The high half comes first: 175 is written as "AF".
    out.push_back(kDigits[value >> 4]);
    out.push_back(kDigits[value & 0xF]);
}

}  // namespace

Color Color::FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts opaque, for the six-digit form that leaves it out.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // The length check above guarantees complete pairs, so i + 1 stays in range. "#FF8000" fills
    // 255, 128, 0 and keeps alpha 255.
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto high = HexDigit(hex[i]);
        const auto low = HexDigit(hex[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        bytes[i / 2] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHexRgb() const {
    std::string out;
    AppendByte(out, ToByte(r));
    AppendByte(out, ToByte(g));
    AppendByte(out, ToByte(b));
    return out;
}

std::string Color::ToHexRgba() const {
    std::string out = "#" + ToHexRgb();
    AppendByte(out, ToByte(a));
    return out;
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // A t outside [0, 1] gives the nearer end colour instead of overshooting.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace deepvein::engine
