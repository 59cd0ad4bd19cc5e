/*
 * Converts packed ranking keys to and from PostgreSQL's hex text for bytea, and names the columns
 * that COPY fills. Writing emits lowercase digits; reading takes both cases and refuses a wrong
 * length, prefix or digit before anything is unpacked.
 */
#include "server/storage/postgres/PostgresKeys.h"

#include <array>

namespace deepvein::backend {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::vector<std::string> PostgresKeyColumnList() {
    return {"uid", "sequence", "player_name", "keys"};
}

std::string PostgresKeysText(const RankingKeys& keys) {
    const std::string packed = PackKeys(keys);
    std::string text = "\\x";
    text.reserve(2 + 2 * packed.size());
    for (const char byte : packed) {
        // char may be signed, and a negative value would index outside the digit table. Byte 0x3f
        // gives 63 >> 4 = 3 and 63 & 15 = 15, so "3f".
        const auto value = static_cast<unsigned char>(byte);
        text += kDigits[value >> 4];
        text += kDigits[value & 0xf];
    }
    return text;
}

std::optional<RankingKeys> PostgresKeysFromText(std::string_view field) {
    constexpr std::string_view kPrefix = "\\x";
    // Checking the exact size first keeps each index in the loop below within the field.
    if (field.size() != kPrefix.size() + 2 * kPackedKeysBytes || !field.starts_with(kPrefix)) {
        return std::nullopt;
    }
    field.remove_prefix(kPrefix.size());
    std::array<char, kPackedKeysBytes> packed{};
    for (std::size_t i = 0; i < kPackedKeysBytes; ++i) {
        const int high = HexValue(field[2 * i]);
        const int low = HexValue(field[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        packed[i] = static_cast<char>(high * 16 + low);
    }
    return UnpackKeys(std::string_view(packed.data(), packed.size()));
}

}  // namespace deepvein::backend
