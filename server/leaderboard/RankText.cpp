#include "server/leaderboard/RankText.h"

#include <bit>
#include <cstdint>

namespace deepvein::backend {
namespace {

// Complemented for "larger first"; unsigned order of the result is then the wanted order.
std::uint64_t Descending(std::uint64_t ascending) {
    return ~ascending;
}

std::uint64_t AscendingBits(std::int64_t value) {
    return static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << 63);
}

// IEEE order as unsigned bits: negatives have every bit flipped, positives only the sign.
// -0.0 and 0.0 compare equal, so both take 0.0's bits. Stored mantissas are finite.
std::uint64_t AscendingBits(double value) {
    if (value == 0.0) {
        value = 0.0;
    }
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

void AppendHex(std::string& out, std::uint64_t value) {
    constexpr char kDigits[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
    out += '|';
}

}  // namespace

std::string RankPrefix(const protocol::LeaderboardKey& key, bool big) {
    std::string text;
    text.reserve(kBigRankPrefixBytes);
    AppendHex(text, Descending(AscendingBits(key.Primary)));
    if (big) {
        AppendHex(text, Descending(AscendingBits(key.Secondary)));
    }
    return text;
}

std::string RankMember(const protocol::LeaderboardKey& key, bool big, std::string_view uid) {
    std::string member = RankPrefix(key, big);
    member += uid;
    return member;
}

}  // namespace deepvein::backend
