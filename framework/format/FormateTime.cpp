/*
 * Turns a number of seconds into clock text or labelled text, with EnumTime choosing the largest
 * unit. GetFormateChars writes the colon-separated form straight into a buffer, and the text and
 * string variants wrap it. FormateLocalized instead has Split cut the time into pieces and joins
 * each with its label, while FormateLocalizedType shows one truncated unit. The first two forms
 * treat negative times as zero.
 */
#include "framework/format/FormateTime.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstring>
#include <optional>

#include "framework/values/ShortestDouble.h"

namespace deepvein {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kMinute = 60;

// One shown number: a two-digit clock part, or a whole total once the largest unit overflows.
struct Piece {
    // With twoDigits set, this must lie between 0 and 99, as WritePiece prints exactly two
    // characters.
    std::int64_t value = 0;
    bool twoDigits = true;
};

// The pieces a time type shows, largest first, with the label key of each.
struct Pieces {
    // Only the first `count` entries are meaningful; Minutes fills two and Seconds one.
    std::array<Piece, 3> items{};
    std::array<std::string_view, 3> labels{};
    std::size_t count = 0;
};

// Works the same units out as GetFormateChars does, so a change to the ranges in one has to be
// made in the other.
std::optional<Pieces> Split(std::int64_t time, EnumTime timeType) {
    const std::int64_t t = std::max<std::int64_t>(time, 0);
    const Piece hh{(t / kHour) % 24};
    const Piece mm{(t / kMinute) % 60};
    const Piece ss{t % 60};
    switch (timeType) {
        case EnumTime::Days:
            // Days are never padded and show even when zero: 3660 seconds gives 0, 01 and 01.
            return Pieces{{Piece{t / kDay, false}, hh, mm}, {"Dd", "Hh", "Mm"}, 3};
        case EnumTime::Hours:
            // Under a day the hours are a padded clock part. From a day on they become a running
            // total, so 93784 seconds gives 26, 03 and 04 rather than wrapping round to 02.
            return Pieces{{t < kDay ? hh : Piece{t / kHour, false}, mm, ss}, {"Hh", "Mm", "Ss"}, 3};
        case EnumTime::Minutes:
            return Pieces{{t < kHour ? mm : Piece{t / kMinute, false}, ss}, {"Mm", "Ss"}, 2};
        case EnumTime::Seconds:
            return Pieces{{t < kMinute ? ss : Piece{t, false}}, {"Ss"}, 1};
    }
    // Reached only for a value outside the enumerators; FormateLocalized turns it into an empty
    // text.
    return std::nullopt;
}

// Writes a piece into `out` (room for 20 chars) and returns the end.
char* WritePiece(char* out, const Piece& piece) {
    if (piece.twoDigits) {
        *out++ = static_cast<char>('0' + piece.value / 10);
        *out++ = static_cast<char>('0' + piece.value % 10);
        return out;
    }
    // A 64-bit total has at most 19 digits and is never negative here, so it fits the 20
    // characters.
    return std::to_chars(out, out + 20, piece.value).ptr;
}

// Two digits of a clock part below 100.
char* WriteTwo(char* out, std::uint64_t value) {
    // The table holds two characters per value, hence the doubled offset: 7 is read from offset
    // 14. A value of 100 or more would read past the pairs.
    std::memcpy(out, detail::kTwoDigits + 2 * value, 2);
    return out + 2;
}

}  // namespace

std::size_t FormateTime::GetFormateChars(std::int64_t time, EnumTime timeType,
                                         std::span<char> out) {
    assert(out.size() >= kMaxLength);
    // Straight-line per type: the clock parts come from one division each and are written
    // two digits at a time; only a total past its unit's range takes the general writer.
    constexpr auto day = static_cast<std::uint64_t>(kDay);
    constexpr auto hour = static_cast<std::uint64_t>(kHour);
    constexpr auto minute = static_cast<std::uint64_t>(kMinute);
    // Clamped before the cast, as a negative time would otherwise turn into a huge unsigned
    // number.
    const auto t = static_cast<std::uint64_t>(std::max<std::int64_t>(time, 0));
    const std::uint64_t minutes = t / minute;
    const std::uint64_t hours = t / hour;
    char* const begin = out.data();
    char* write = begin;
    switch (timeType) {
        case EnumTime::Days:
            // 93784 seconds comes out as "1:02:03"; the last 4 seconds are cut off, not rounded.
            write = detail::WriteDecimal(write, t / day);
            *write++ = ':';
            write = WriteTwo(write, hours % 24);
            *write++ = ':';
            write = WriteTwo(write, minutes % 60);
            break;
        case EnumTime::Hours:
            // No remainder is taken because hours are already below 24 under a day; past that the
            // full total is wanted, so 93784 seconds gives "26:03:04".
            write = t < day ? WriteTwo(write, hours) : detail::WriteDecimal(write, hours);
            *write++ = ':';
            write = WriteTwo(write, minutes % 60);
            *write++ = ':';
            write = WriteTwo(write, t % 60);
            break;
        case EnumTime::Minutes:
            // The same rule one unit down: 125 seconds gives "02:05" and 3725 gives "62:05".
            write = t < hour ? WriteTwo(write, minutes) : detail::WriteDecimal(write, minutes);
            *write++ = ':';
            write = WriteTwo(write, t % 60);
            break;
        case EnumTime::Seconds:
            write = t < minute ? WriteTwo(write, t) : detail::WriteDecimal(write, t);
            break;
    }
    // A type outside the enumerators writes nothing, so the length is 0.
    return static_cast<std::size_t>(write - begin);
}

NumberText FormateTime::GetFormateText(std::int64_t time, EnumTime timeType) {
    NumberText text;
    text.SetSize(GetFormateChars(time, timeType, text.Buffer()));
    return text;
}

std::string FormateTime::GetFormate(std::int64_t time, EnumTime timeType) {
    // Sized by kMaxLength, the least room GetFormateChars accepts.
    char buffer[kMaxLength];
    return std::string(buffer, GetFormateChars(time, timeType, buffer));
}

std::string FormateTime::FormateLocalized(const Labels& labels, std::int64_t time,
                                          EnumTime timeType) {
    const std::optional<Pieces> pieces = Split(time, timeType);
    if (!pieces) {
        return {};
    }
    std::string text;
    for (std::size_t i = 0; i < pieces->count; ++i) {
        char digits[24];
        // WritePiece returns the end of the digits, so the pair forms the range to append; no
        // terminator is needed.
        text.append(digits, WritePiece(digits, pieces->items[i]));
        text.append(labels(pieces->labels[i]));
        // Spaces go between pieces only; a number and its label are joined directly, so any gap
        // there has to come from the label.
        if (i + 1 < pieces->count) {
            text.push_back(' ');
        }
    }
    return text;
}

std::string FormateTime::FormateLocalizedType(const Labels& labels, std::int64_t time,
                                              EnumTime timeType) {
    // Truncates toward zero and keeps the sign: this one is not clamped.
    std::int64_t number = 0;
    std::string_view key;
    switch (timeType) {
        case EnumTime::Days:
            // Whole units only: 90000 seconds is 1 day, and -90000 is -1.
            number = time / kDay, key = "Ddd";
            break;
        case EnumTime::Hours:
            number = time / kHour, key = "Hhh";
            break;
        case EnumTime::Minutes:
            number = time / kMinute, key = "Mmm";
            break;
        case EnumTime::Seconds:
            number = time, key = "Sss";
            break;
        default:
            return {};
    }
    // Unlike FormateLocalized, this puts a space between number and label itself.
    return std::to_string(number) + " " + labels(key);
}

}  // namespace deepvein
