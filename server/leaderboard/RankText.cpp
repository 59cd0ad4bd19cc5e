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

void AppendBigEndian(std::string& out, std::uint64_t value) {
    for (int shift = 56; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

}  // namespace

void AppendRankPrefix(std::string& out, const protocol::LeaderboardKey& key, bool big) {
    AppendBigEndian(out, Descending(AscendingBits(key.Primary)));
    if (big) {
        AppendBigEndian(out, Descending(AscendingBits(key.Secondary)));
    }
}

std::string RankPrefix(const protocol::LeaderboardKey& key, bool big) {
    std::string text;
    text.reserve(kBigRankPrefixBytes);
    AppendRankPrefix(text, key, big);
    return text;
}

std::string RankMember(const protocol::LeaderboardKey& key, bool big, std::string_view uid) {
    std::string member;
    member.reserve(kBigRankPrefixBytes + uid.size());
    AppendRankPrefix(member, key, big);
    member += uid;
    return member;
}

bool RankMemberBefore(const protocol::LeaderboardKey& a, std::string_view uidA,
                      const protocol::LeaderboardKey& b, std::string_view uidB, bool big) {
    // Big-endian bytes of fixed width order as the numbers they hold.
    const std::uint64_t primaryA = Descending(AscendingBits(a.Primary));
    const std::uint64_t primaryB = Descending(AscendingBits(b.Primary));
    if (primaryA != primaryB) {
        return primaryA < primaryB;
    }
    if (big) {
        const std::uint64_t secondaryA = Descending(AscendingBits(a.Secondary));
        const std::uint64_t secondaryB = Descending(AscendingBits(b.Secondary));
        if (secondaryA != secondaryB) {
            return secondaryA < secondaryB;
        }
    }
    return uidA < uidB;
}

}  // namespace deepvein::backend
