/*
 * Packs ranking keys into fixed-width bytes and back, using shifts so that the machine's own byte
 * order does not matter. The two directions must keep the same order and widths, or stored keys
 * would read back wrong.
 */
#include "server/storage/PackedKeys.h"

#include <bit>
#include <cstdint>

namespace deepvein::backend {
namespace {

void PutBigEndian(std::string& out, std::uint64_t value) {
    // The highest byte goes first: 258 becomes six zero bytes, then 1 and 2.
    for (int shift = 56; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xff);
    }
}

std::uint64_t GetBigEndian(std::string_view in) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        // Without the unsigned cast, a byte such as 0xff could widen to a negative number and
        // overwrite the higher bytes already gathered.
        value = (value << 8) | static_cast<unsigned char>(in[static_cast<std::size_t>(i)]);
    }
    return value;
}

}  // namespace

std::string PackKeys(const RankingKeys& keys) {
    std::string packed;
    packed.reserve(kPackedKeysBytes);
    for (const protocol::LeaderboardKey& key : keys) {
        PutBigEndian(packed, static_cast<std::uint64_t>(key.Primary));
        PutBigEndian(packed, std::bit_cast<std::uint64_t>(key.Secondary));
    }
    return packed;
}

std::optional<RankingKeys> UnpackKeys(std::string_view packed) {
    if (packed.size() != kPackedKeysBytes) {
        return std::nullopt;
    }
    RankingKeys keys{};
    for (std::size_t i = 0; i < kStatisticCount; ++i) {
        // Key 2, for example, has Primary in bytes 32 to 39 and Secondary in 40 to 47.
        keys[i].Primary = static_cast<std::int64_t>(GetBigEndian(packed.substr(16 * i, 8)));
        keys[i].Secondary = std::bit_cast<double>(GetBigEndian(packed.substr(16 * i + 8, 8)));
    }
    return keys;
}

}  // namespace deepvein::backend
