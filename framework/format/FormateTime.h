#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "framework/format/EnumTime.h"
#include "framework/values/NumberText.h"

namespace deepvein {

// Anything that turns a localization key into text (the Localization component, a test table).
template <typename T>
concept LabelSource = requires(const T& source, std::string_view key) {
    { source.GetLocalized(key) } -> std::convertible_to<std::string>;
};

// Clock-like texts for durations in whole seconds: "01:02:03", or with the
// language's unit labels "1d 02h 03m". An unknown timeType gives an empty text.
class FormateTime {
public:
    using Labels = std::function<std::string(std::string_view key)>;

    static std::string GetFormate(std::int64_t time, EnumTime timeType);
    // The same text without allocating: held inline, or written into `out` (at least
    // kMaxLength chars) with its length returned.
    static constexpr std::size_t kMaxLength = 32;
    static NumberText GetFormateText(std::int64_t time, EnumTime timeType);
    static std::size_t GetFormateChars(std::int64_t time, EnumTime timeType, std::span<char> out);

    template <LabelSource Lang>
    static std::string GetFormateLocalized(const Lang& lang, std::int64_t time, EnumTime timeType) {
        return FormateLocalized(
            [&lang](std::string_view key) { return std::string(lang.GetLocalized(key)); }, time,
            timeType);
    }

    // One whole number of the largest unit and its label, "30 min"; not clamped at zero.
    template <LabelSource Lang>
    static std::string GetFormateLocalizedType(const Lang& lang, std::int64_t time,
                                               EnumTime timeType) {
        return FormateLocalizedType(
            [&lang](std::string_view key) { return std::string(lang.GetLocalized(key)); }, time,
            timeType);
    }

    static std::string FormateLocalized(const Labels& labels, std::int64_t time, EnumTime timeType);
    static std::string FormateLocalizedType(const Labels& labels, std::int64_t time,
                                            EnumTime timeType);
};

}  // namespace deepvein
