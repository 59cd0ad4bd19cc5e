// BigValue::Parse on arbitrary bytes: it either gives a normalised value whose text can
// be written, or throws BigValueFormatError. Anything else (a crash, a sanitizer report,
// another exception) is a finding. The value's short gold text and its double's count text
// are written into heap buffers of exactly the promised size, so a text longer than the
// capacity is a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "framework/format/FormateBigNums.h"
#include "framework/format/FormateNums.h"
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
        deepvein::FormateNums::CreateNameList();
        const auto buffer = std::make_unique<char[]>(deepvein::NumberText::kCapacity);
        const std::span<char> out(buffer.get(), deepvein::NumberText::kCapacity);
        if (deepvein::FormateBigNums::GetFormateChars(value, out) == 0 ||
            deepvein::FormateNums::GetFormateChars(value.ToDouble(), out) == 0) {
            deepvein::fuzz::Fail("empty short text", text);
        }
    } catch (const deepvein::BigValueFormatError&) {
        // The one allowed failure: the text is not a number.
    }
    return 0;
}
