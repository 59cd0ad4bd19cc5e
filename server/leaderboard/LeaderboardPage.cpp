/*
 * Joins fixed JSON pieces, the two numbers and the ready row texts into one answer string; the
 * rows go in as they are, neither parsed nor escaped.
 */
#include "server/leaderboard/LeaderboardPage.h"

#include <charconv>
#include <string_view>

namespace deepvein::backend {
namespace {

void AppendNumber(std::string& out, std::size_t value) {
    // A 64-bit value has at most 20 digits, so the conversion fits and its error code can be
    // ignored.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

std::string LeaderboardAnswerJson(const LeaderboardPage& page) {
    // Keys in nlohmann's order (sorted), so the text matches the tree-built answer byte for byte.
    constexpr std::string_view kCount = R"({"count":)";
    constexpr std::string_view kRank = R"(,"own":{"rank":)";
    constexpr std::string_view kRows = R"(},"rows":[)";
    constexpr std::string_view kEnd = "]}";
    std::string out;
    // 48 covers both numbers at 20 digits each, so no append reallocates.
    out.reserve(kCount.size() + kRank.size() + kRows.size() + kEnd.size() + 48 +
                page.Rows().size());
    out += kCount;
    AppendNumber(out, page.Count);
    out += kRank;
    if (page.OwnRank) {
        AppendNumber(out, *page.OwnRank);
    } else {
        out += "null";
    }
    out += kRows;
    out += page.Rows();
    out += kEnd;
    return out;
}

}  // namespace deepvein::backend
