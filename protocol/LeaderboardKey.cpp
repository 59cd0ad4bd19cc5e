/*
 * Reduces one player's value of a statistic to a pair that sorts, and orders two players by such
 * pairs. The pair comes from a StatisticSync or straight from a document's JSON, without decoding
 * the other sections. Both routes put a counter's value or a big number's exponent in Primary.
 * RanksBefore compares the pairs and settles ties by account identifier.
 */
#include "protocol/LeaderboardKey.h"

namespace deepvein::protocol {

namespace {

LeaderboardKey BigKey(const BigDoubleStruct& value) {
    return {value.Exponent, value.Mantissa};
}

std::int64_t CounterOf(const StatisticSync& s, LeaderboardStatistic which) {
    switch (which) {
        case LeaderboardStatistic::Taps:
            return s.Taps;
        case LeaderboardStatistic::CatchGolds:
            return s.CatchGolds;
        case LeaderboardStatistic::CompletedQuests:
            return s.CompletedQuests;
        case LeaderboardStatistic::ActivatedBoosts:
            return s.ActivatedBoosts;
        case LeaderboardStatistic::ActivatedEquipments:
            return s.ActivatedEquipments;
        case LeaderboardStatistic::ActivatedTimerBonus:
            return s.ActivatedTimerBonus;
        case LeaderboardStatistic::PlayTime:
            return s.PlayTime;
        // Reached only for values outside the seven counters, since LeaderboardKeyOf takes the big
        // numbers out first.
        default:
            return 0;
    }
}

// An absent or non-numeric member gives the fallback; any JSON number is converted to T.
template <class T>
T NumberOr(const nlohmann::json& object, const char* key, T fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<T>() : fallback;
}

}  // namespace

LeaderboardKey LeaderboardKeyOf(const StatisticSync& statistic, LeaderboardStatistic which) {
    switch (which) {
        case LeaderboardStatistic::TotalMinedGold:
            return BigKey(statistic.TotalMinedGold);
        case LeaderboardStatistic::MaxMinedPerSecond:
            return BigKey(statistic.MaxMinedPerSecond);
        case LeaderboardStatistic::MaxMinedPerTap:
            return BigKey(statistic.MaxMinedPerTap);
        default:
            return {CounterOf(statistic, which), 0.0};
    }
}

LeaderboardKey LeaderboardKeyOf(const nlohmann::json& document, LeaderboardStatistic which) {
    // On a value that is not an object, find gives end(), so even a null document yields the zero
    // key.
    const auto section = document.find("Statistic");
    if (section == document.end() || !section->is_object()) {
        return {};
    }
    const auto field = section->find(StatisticName(which));
    if (field == section->end()) {
        return {};
    }
    if (IsBigNumberStatistic(which)) {
        if (!field->is_object()) {
            return {};
        }
        return {NumberOr<std::int64_t>(*field, "Exponent", 0),
                NumberOr<double>(*field, "Mantissa", 0.0)};
    }
    // A counter stored as text or as a floating-point number counts as 0.
    return {field->is_number_integer() ? field->get<std::int64_t>() : 0, 0.0};
}

bool RanksBefore(const LeaderboardKey& key, std::string_view uid, const LeaderboardKey& otherKey,
                 std::string_view otherUid) {
    // Primary decides before Secondary: {5, 1.2} ranks before {4, 9.9}.
    const std::partial_ordering order = key <=> otherKey;
    if (order != std::partial_ordering::equivalent) {
        return order == std::partial_ordering::greater;
    }
    return uid < otherUid;
}

}  // namespace deepvein::protocol
