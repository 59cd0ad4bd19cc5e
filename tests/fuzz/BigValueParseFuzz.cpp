// BigValue::Parse on arbitrary bytes: it either gives a normalised value whose text can
// be written, or throws BigValueFormatError. Anything else (a crash, a sanitizer report,
// another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/values/BigValue.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const deepvein::BigValue value = deepvein::BigValue::Parse(text);
        deepvein::fuzz::CheckNormalised(value, text);
        if (value.ToString().empty()) {
            deepvein::fuzz::Fail("empty text form", text);
        }
    } catch (const deepvein::BigValueFormatError&) {
        // The one allowed failure: the text is not a number.
    }
    return 0;
}
