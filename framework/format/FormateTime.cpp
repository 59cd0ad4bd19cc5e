#include "framework/format/FormateTime.h"

#include <algorithm>
#include <charconv>

namespace deepvein {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kMinute = 60;

// The duration split into whole totals and two-digit clock parts.
struct Parts {
    explicit Parts(std::int64_t time) : t(std::max<std::int64_t>(time, 0)) {}
    std::int64_t t;
    std::int64_t days = t / kDay;
    std::int64_t hours = t / kHour;
    std::int64_t minutes = t / kMinute;
    std::int64_t hh = (t / kHour) % 24;
    std::int64_t mm = (t / kMinute) % 60;
    std::int64_t ss = t % 60;
};

void AppendTwoDigits(std::string& out, std::int64_t value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

void AppendWhole(std::string& out, std::int64_t value) {
    out.append(std::to_string(value));
}

// A clock part: two digits while below its limit, else the whole total.
void AppendPart(std::string& out, bool belowLimit, std::int64_t part, std::int64_t total) {
    if (belowLimit) {
        AppendTwoDigits(out, part);
    } else {
        AppendWhole(out, total);
    }
}

}  // namespace

std::string FormateTime::GetFormate(std::int64_t time, EnumTime timeType) {
    // At most 19 digits and two separators: built in place, one string at the end.
    const Parts p(time);
    char buffer[32];
    char* write = buffer;
    const auto two = [&write](std::int64_t value) {
        *write++ = static_cast<char>('0' + value / 10);
        *write++ = static_cast<char>('0' + value % 10);
    };
    const auto whole = [&write, &buffer](std::int64_t value) {
        write = std::to_chars(write, buffer + sizeof buffer, value).ptr;
    };
    const auto part = [&](bool belowLimit, std::int64_t clockPart, std::int64_t total) {
        belowLimit ? two(clockPart) : whole(total);
    };
    switch (timeType) {
        case EnumTime::Days:
            whole(p.days);
            *write++ = ':';
            two(p.hh);
            *write++ = ':';
            two(p.mm);
            break;
        case EnumTime::Hours:
            part(p.t < kDay, p.hh, p.hours);
            *write++ = ':';
            two(p.mm);
            *write++ = ':';
            two(p.ss);
            break;
        case EnumTime::Minutes:
            part(p.t < kHour, p.mm, p.minutes);
            *write++ = ':';
            two(p.ss);
            break;
        case EnumTime::Seconds:
            part(p.t < kMinute, p.ss, p.t);
            break;
    }
    return std::string(buffer, static_cast<std::size_t>(write - buffer));
}

std::string FormateTime::FormateLocalized(const Labels& labels, std::int64_t time,
                                          EnumTime timeType) {
    const Parts p(time);
    std::string text;
    switch (timeType) {
        case EnumTime::Days:
            AppendWhole(text, p.days);
            text.append(labels("Dd")).push_back(' ');
            AppendTwoDigits(text, p.hh);
            text.append(labels("Hh")).push_back(' ');
            AppendTwoDigits(text, p.mm);
            text.append(labels("Mm"));
            break;
        case EnumTime::Hours:
            AppendPart(text, p.t < kDay, p.hh, p.hours);
            text.append(labels("Hh")).push_back(' ');
            AppendTwoDigits(text, p.mm);
            text.append(labels("Mm")).push_back(' ');
            AppendTwoDigits(text, p.ss);
            text.append(labels("Ss"));
            break;
        case EnumTime::Minutes:
            AppendPart(text, p.t < kHour, p.mm, p.minutes);
            text.append(labels("Mm")).push_back(' ');
            AppendTwoDigits(text, p.ss);
            text.append(labels("Ss"));
            break;
        case EnumTime::Seconds:
            AppendPart(text, p.t < kMinute, p.ss, p.t);
            text.append(labels("Ss"));
            break;
    }
    return text;
}

std::string FormateTime::FormateLocalizedType(const Labels& labels, std::int64_t time,
                                              EnumTime timeType) {
    std::int64_t number = 0;
    std::string_view key;
    switch (timeType) {
        case EnumTime::Days:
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
    return std::to_string(number) + " " + labels(key);
}

}  // namespace deepvein
