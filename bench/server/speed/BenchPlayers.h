#pragma once

// The players of the leaderboard runs, the same for every store and for Redis: player `i`'s
// identifier and statistics come from `i` alone, so each side ranks the very same scores.

#include <cmath>
#include <cstdint>
#include <string>

#include "protocol/PlayerDocument.h"
#include "tests/server/support/Documents.h"

namespace deepvein::backend::bench {

inline std::uint64_t Mix(std::uint64_t x) {  // splitmix64
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// 28 characters of URL-safe base64 like the identity service's: 22 random ones, then `i`
// itself, so each is unique and they spread over the whole order as real ones do.
inline std::string PlayerUid(std::size_t i) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string uid;
    std::uint64_t bits = 0;
    for (int k = 0; k < 22; ++k) {
        if (k % 10 == 0) {
            bits = Mix(static_cast<std::uint64_t>(i) * 3 + static_cast<std::uint64_t>(k / 10));
        }
        uid += kAlphabet[bits & 63];
        bits >>= 6;
    }
    for (int k = 5; k >= 0; --k) {
        uid += kAlphabet[(i >> (6 * k)) & 63];
    }
    return uid;
}

inline BigDoubleStruct BigOf(std::uint64_t bits) {
    return {1.0 + static_cast<double>(bits % 9'000'000) / 1'000'000.0,
            static_cast<std::int64_t>((bits >> 32) % 300)};
}

inline protocol::StatisticSync PlayerStatistic(std::size_t i) {
    protocol::StatisticSync s;
    const std::uint64_t seed = static_cast<std::uint64_t>(i) * 16;
    s.TotalMinedGold = BigOf(Mix(seed + 1));
    s.Taps = static_cast<std::int64_t>(Mix(seed + 2) % 1'000'000'000);
    s.MaxMinedPerSecond = BigOf(Mix(seed + 3));
    s.MaxMinedPerTap = BigOf(Mix(seed + 4));
    s.CatchGolds = static_cast<std::int64_t>(Mix(seed + 5) % 100'000);
    s.CompletedQuests = static_cast<std::int64_t>(Mix(seed + 6) % 10'000);
    s.ActivatedBoosts = static_cast<std::int64_t>(Mix(seed + 7) % 10'000);
    s.ActivatedEquipments = static_cast<std::int64_t>(Mix(seed + 8) % 10'000);
    s.ActivatedTimerBonus = static_cast<std::int64_t>(Mix(seed + 9) % 10'000);
    s.PlayTime = static_cast<std::int64_t>(Mix(seed + 10) % 10'000'000);
    return s;
}

// Redis keeps one double per member: log10 of the big number orders as exponent-then-mantissa.
inline double RedisScore(const BigDoubleStruct& value) {
    return static_cast<double>(value.Exponent) + std::log10(value.Mantissa);
}

// Player `i`'s whole document as one line of an import file.
inline std::string PlayerLine(std::size_t i) {
    const std::string uid = PlayerUid(i);
    auto document = testing::MakeDocument("Player " + std::to_string(i), uid + "@players.invalid",
                                          PlayerStatistic(i));
    document["System"]["AuthUID"] = uid;
    return document.dump();
}

}  // namespace deepvein::backend::bench
