/*
 * Writes a leaderboard request as JSON and reads one back under strict rules.
 * ParseLeaderboardQuery opens a reader that rejects unknown members and hands it to one helper per
 * member: filter, sort paths, limit. A helper throws DecodeFailure on the first thing it refuses,
 * and CatchDecodeFailure turns that into the returned error. Sort paths are recognised one by one,
 * then checked together as a list by ResolveOrderBy.
 */
#include "protocol/LeaderboardQuery.h"

#include <optional>
#include <string_view>

#include "protocol/JsonReader.h"

namespace deepvein::protocol {

namespace {

// A path some statistic sorts by: its statistic, and which of LeaderboardOrderBy's paths it is
// (0 for a counter's or a big number's Exponent, 1 for a Mantissa). Read from the text, without
// building every allowed path: the server does this for every leaderboard request.
struct SortPath {
    LeaderboardStatistic Statistic;
    std::size_t Place = 0;
};

// Strips the section prefix, then splits at the next dot. "Statistic.TotalMinedGold.Mantissa"
// leaves "TotalMinedGold.Mantissa", whose dot is at 14, so the name is the first 14 characters,
// the part is "Mantissa" and the Place is 1.
std::optional<SortPath> ReadSortPath(std::string_view path) {
    constexpr std::string_view kSection = "Statistic.";
    if (!path.starts_with(kSection)) {
        return std::nullopt;
    }
    path.remove_prefix(kSection.size());
    const std::size_t dot = path.find('.');
    // Without a dot, substr(0, npos) takes the whole remainder as the name.
    const auto statistic = StatisticFromName(path.substr(0, dot));
    if (!statistic) {
        return std::nullopt;
    }
    const bool big = IsBigNumberStatistic(*statistic);
    if (dot == std::string_view::npos) {
        // A bare name is complete only for a counter; a big number must say which of its two parts
        // is meant.
        return big ? std::nullopt : std::optional(SortPath{*statistic, 0});
    }
    const std::string_view part = path.substr(dot + 1);
    if (big && part == "Exponent") {
        return SortPath{*statistic, 0};
    }
    if (big && part == "Mantissa") {
        return SortPath{*statistic, 1};
    }
    // Also ends here: a counter with a part, such as "Statistic.Taps.Exponent", and a path with a
    // trailing dot.
    return std::nullopt;
}

void ReadWhere(JsonObjectReader& root) {
    const nlohmann::json* where = root.Find("where");
    if (where == nullptr) {
        FailDecode("/where", std::string("required: {\"") + kBanFilterPath + "\":false}");
    }
    // The filter is one member whose name contains a dot, not an object nested in "System".
    // Rejecting unknown members makes Finish refuse any condition beside it.
    JsonObjectReader filter(*where, "/where", UnknownFields::Reject);
    const nlohmann::json* ban = filter.Find(kBanFilterPath);
    if (ban == nullptr) {
        FailDecode("/where", std::string("the filter on \"") + kBanFilterPath + "\" is required");
    }
    const std::string banPath = JoinPath("/where", kBanFilterPath);
    if (ReadBool(*ban, banPath)) {
        FailDecode(banPath, "only players who are not banned can be listed");
    }
    filter.Finish();
}

LeaderboardStatistic ReadOrderBy(JsonObjectReader& root) {
    const nlohmann::json* orderBy = root.Find("orderBy");
    if (orderBy == nullptr) {
        FailDecode("/orderBy", "required");
    }
    // The array test has to come first: a JSON string reports size 1 and would otherwise pass the
    // count.
    if (!orderBy->is_array() || orderBy->empty() || orderBy->size() > 2) {
        FailDecode("/orderBy", "expected an array of one or two field paths");
    }
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < orderBy->size(); ++i) {
        paths.push_back(ReadString((*orderBy)[i], JoinPath("/orderBy", i)));
    }
    auto statistic = ResolveOrderBy(paths);
    if (!statistic) {
        // Thrown again with its path intact, so the caller learns which entry was refused, such as
        // "/orderBy/1".
        throw DecodeFailure(statistic.Error());
    }
    return statistic.Value();
}

std::int32_t ReadLimit(JsonObjectReader& root) {
    const nlohmann::json* limit = root.Find("limit");
    if (limit == nullptr) {
        FailDecode("/limit", "required");
    }
    // Unsigned first: a huge value must not wrap into the range.
    const bool inRange =
        limit->is_number_unsigned()
            ? limit->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxLeaderboardLimit) &&
                  limit->get<std::uint64_t>() >= kMinLeaderboardLimit
            : limit->is_number_integer() && limit->get<std::int64_t>() >= kMinLeaderboardLimit &&
                  limit->get<std::int64_t>() <= kMaxLeaderboardLimit;
    // Besides 0 and 501, this refuses 100.0, because a floating-point value satisfies neither
    // integer test.
    if (!inRange) {
        FailDecode("/limit", "expected an integer from " + std::to_string(kMinLeaderboardLimit) +
                                 " to " + std::to_string(kMaxLeaderboardLimit));
    }
    return static_cast<std::int32_t>(limit->get<std::int64_t>());
}

}  // namespace

// The doubled braces around the filter make it an object; a single pair would build the array
// ["System.Ban", false]. Limit is written as given, since its range is checked on parsing.
nlohmann::json EncodeLeaderboardQuery(const LeaderboardQuery& query) {
    return {
        {"where", {{kBanFilterPath, false}}},
        {"orderBy", LeaderboardOrderBy(query.Statistic)},
        {"limit", query.Limit},
    };
}

Result<LeaderboardStatistic> ResolveOrderBy(const std::vector<std::string>& paths) {
    std::vector<SortPath> read;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto path = ReadSortPath(paths[i]);
        if (!path) {
            return ProtocolError{JoinPath("/orderBy", i),
                                 "\"" + paths[i] + "\" is not a statistic that can be ranked"};
        }
        read.push_back(*path);
    }
    // Exactly LeaderboardOrderBy of one statistic: its paths, all of them, in order.
    bool exact =
        !read.empty() && read.size() == (IsBigNumberStatistic(read.front().Statistic) ? 2u : 1u);
    // Place must equal the position: Exponent then Mantissa gives 0, 1 and passes, while the
    // reverse gives 1, 0 and fails at once. Exponent twice gives 0, 0 and fails at the second
    // entry.
    for (std::size_t i = 0; exact && i < read.size(); ++i) {
        exact = read[i].Statistic == read.front().Statistic && read[i].Place == i;
    }
    if (exact) {
        return read.front().Statistic;
    }
    return ProtocolError{"/orderBy",
                         "expected a counter's path alone, or a big number's Exponent path then "
                         "its Mantissa path"};
}

Result<LeaderboardQuery> ParseLeaderboardQuery(const nlohmann::json& query) {
    return CatchDecodeFailure<LeaderboardQuery>([&]() -> Result<LeaderboardQuery> {
        JsonObjectReader root(query, "", UnknownFields::Reject);
        LeaderboardQuery parsed;
        ReadWhere(root);
        parsed.Statistic = ReadOrderBy(root);
        parsed.Limit = ReadLimit(root);
        // Must follow the three reads, because a name counts as known only once it has been asked
        // for.
        root.Finish();
        return parsed;
    });
}

}  // namespace deepvein::protocol
