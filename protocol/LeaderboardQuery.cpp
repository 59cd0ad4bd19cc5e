#include "protocol/LeaderboardQuery.h"

#include "protocol/JsonReader.h"

namespace deepvein::protocol {

namespace {

// Every path that some statistic sorts by; anything else is not a sort field.
bool IsSortPath(const std::string& path) {
    for (const LeaderboardStatistic statistic : kLeaderboardStatistics) {
        for (const std::string& allowed : LeaderboardOrderBy(statistic)) {
            if (allowed == path) {
                return true;
            }
        }
    }
    return false;
}

void ReadWhere(JsonObjectReader& root) {
    const nlohmann::json* where = root.Find("where");
    if (where == nullptr) {
        FailDecode("/where", std::string("required: {\"") + kBanFilterPath + "\":false}");
    }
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
    if (!orderBy->is_array() || orderBy->empty() || orderBy->size() > 2) {
        FailDecode("/orderBy", "expected an array of one or two field paths");
    }
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < orderBy->size(); ++i) {
        paths.push_back(ReadString((*orderBy)[i], JoinPath("/orderBy", i)));
    }
    auto statistic = ResolveOrderBy(paths);
    if (!statistic) {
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
    if (!inRange) {
        FailDecode("/limit", "expected an integer from " + std::to_string(kMinLeaderboardLimit) +
                                 " to " + std::to_string(kMaxLeaderboardLimit));
    }
    return static_cast<std::int32_t>(limit->get<std::int64_t>());
}

}  // namespace

nlohmann::json EncodeLeaderboardQuery(const LeaderboardQuery& query) {
    return {
        {"where", {{kBanFilterPath, false}}},
        {"orderBy", LeaderboardOrderBy(query.Statistic)},
        {"limit", query.Limit},
    };
}

Result<LeaderboardStatistic> ResolveOrderBy(const std::vector<std::string>& paths) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!IsSortPath(paths[i])) {
            return ProtocolError{JoinPath("/orderBy", i),
                                 "\"" + paths[i] + "\" is not a statistic that can be ranked"};
        }
    }
    for (const LeaderboardStatistic statistic : kLeaderboardStatistics) {
        if (LeaderboardOrderBy(statistic) == paths) {
            return statistic;
        }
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
        root.Finish();
        return parsed;
    });
}

}  // namespace deepvein::protocol
