// Text -> parse -> text: for any text that reads as a number v (not NaN), the text form
// t of v reads back as written, and, lower-cased the way every caller hands text to
// Parse, reads back to a value whose text is t again.
//
// A whole number below 10^15 must print as its plain digits: quest rewards are printed
// and read back as integers. The mantissa's digits, found by our own search, must be the
// ones the library's general shortest algorithm gives.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/values/BigValue.h"
#include "framework/values/ShortestDouble.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using deepvein::BigValue;
    using deepvein::fuzz::Fail;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    BigValue value;
    try {
        value = BigValue::Parse(input);
    } catch (const deepvein::BigValueFormatError&) {
        return 0;
    }
    if (value.IsNaN()) {
        return 0;
    }
    const std::string text = value.ToString();
    const double mantissa = std::fabs(value.Mantissa());
    if (mantissa >= 1.0 && mantissa < 10.0) {
        char expected[32];
        const char* end = std::to_chars(expected, expected + sizeof expected, mantissa,
                                        std::chars_format::scientific)
                              .ptr;
        char digits[17];
        const std::size_t count = deepvein::detail::MantissaDigits(mantissa, digits);
        std::string mine(1, digits[0]);
        if (count > 1) {
            mine += '.';
            mine.append(digits + 1, count - 1);
        }
        mine += "e+00";
        if (mine != std::string(static_cast<const char*>(expected), end)) {
            Fail("mantissa digits differ from the general algorithm", mine);
        }
    }
    double plain = 0.0;
    const auto read = std::from_chars(input.data(), input.data() + input.size(), plain);
    if (read.ec == std::errc{} && read.ptr == input.data() + input.size() &&
        plain == std::trunc(plain) && std::fabs(plain) < 1e15) {
        // Checked on the double itself: the text may carry digits past a double's precision
        // that Parse keeps (129.99999999999999000001 is not 130).
        const std::string digits = std::to_string(static_cast<long long>(plain));
        const std::string wholeText = BigValue(plain).ToString();
        if (wholeText != (plain == 0.0 ? "0" : digits)) {
            Fail("a whole number does not print as its digits", digits + " -> " + wholeText);
        }
    }
    BigValue again;
    try {
        BigValue::Parse(text);
        again = BigValue::Parse(Lowered(text));
    } catch (const deepvein::BigValueFormatError&) {
        Fail("the text form does not parse", text);
    }
    deepvein::fuzz::CheckNormalised(again, text);
    const std::string textAgain = again.ToString();
    if (textAgain != text) {
        Fail("text changed on a round trip", text + " -> " + textAgain);
    }
    return 0;
}
