// Writes the framework benchmark operands as JSON to stdout, with our formatter texts
// for the formatted ones, so a peer library measures the same values and a port of
// the formatters can be checked against ours before it is timed.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/framework/Operands.h"
#include "framework/format/FormateBigNums.h"
#include "framework/format/FormateNums.h"
#include "framework/format/FormateTime.h"

namespace deepvein::bench {
namespace {

// Writes the shortest digits that read back as the same double, so the peer gets the exact bits.
// That text is at most 24 characters, which is why the error code needs no look. The value must be
// finite, as JSON has no number for infinity or NaN.
void AppendNumber(std::string& out, double value) {
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The longest value, the lowest int64, takes 20 characters with its sign, so 24 suffice.
void AppendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Escapes the quote and the backslash and copies other bytes as they are, so the text must hold no
// control characters. For example a"b becomes "a\"b".
void AppendText(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

// A list of [mantissa, exponent] pairs.
void AppendValues(std::string& out, std::string_view name, const std::vector<BigValue>& values) {
    // The comma after the closing bracket is unconditional, here and in AppendList, so another
    // member must follow each list; main closes the object with "count".
    AppendText(out, name);
    out.append(":[");
    for (std::size_t i = 0; i < values.size(); ++i) {
        out.append(i == 0 ? "[" : ",[");
        AppendNumber(out, values[i].Mantissa());
        out.push_back(',');
        AppendNumber(out, values[i].Exponent());
        out.push_back(']');
    }
    out.append("],\n");
}

template <typename T, typename Append>
void AppendList(std::string& out, std::string_view name, const std::vector<T>& items,
                Append append) {
    AppendText(out, name);
    out.append(":[");
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The comma goes before each item but the first, so an empty list comes out as [].
        if (i != 0) {
            out.push_back(',');
        }
        append(out, items[i]);
    }
    out.append("],\n");
}

}  // namespace
}  // namespace deepvein::bench

int main() {
    using namespace deepvein;
    using namespace deepvein::bench;
    FormateNums::CreateNameList();
    const FrameworkOperands& ops = Operands();

    std::vector<std::string> formatted;
    // One text per operand in the same order: formatExpected[i] belongs to formatValue[i].
    for (const BigValue& value : ops.formatValue) {
        formatted.push_back(FormateBigNums::GetFormate(value));
    }
    std::vector<std::string> times;
    std::vector<std::int64_t> types;
    // Both time lists are read by index up to kOperandCount, so each must hold at least that many.
    for (std::size_t i = 0; i < kOperandCount; ++i) {
        times.push_back(FormateTime::GetFormate(ops.timeSeconds[i], ops.timeType[i]));
        types.push_back(static_cast<std::int64_t>(ops.timeType[i]));
    }
    // AppendNumber is an overloaded name, which a template parameter cannot deduce; the lambdas
    // pick the overload.
    const auto text = [](std::string& out, const std::string& item) { AppendText(out, item); };
    const auto whole = [](std::string& out, std::int64_t item) { AppendNumber(out, item); };

    std::string out = "{\n";
    AppendValues(out, "addA", ops.addA);
    AppendValues(out, "addB", ops.addB);
    AppendValues(out, "mulA", ops.mulA);
    AppendValues(out, "mulB", ops.mulB);
    AppendValues(out, "wholeGold", ops.wholeGold);
    AppendValues(out, "wholeIncome", ops.wholeIncome);
    AppendValues(out, "wholeFactor", ops.wholeFactor);
    AppendValues(out, "cmpA", ops.cmpA);
    AppendValues(out, "cmpB", ops.cmpB);
    AppendValues(out, "powBase", ops.powBase);
    AppendList(out, "powPower", ops.powPower, whole);
    AppendList(out, "parseText", ops.parseText, text);
    AppendValues(out, "textValue", ops.textValue);
    AppendValues(out, "formatValue", ops.formatValue);
    AppendList(out, "formatExpected", formatted, text);
    AppendList(out, "timeSeconds", ops.timeSeconds, whole);
    AppendList(out, "timeType", types, whole);
    AppendList(out, "timeExpected", times, text);
    // The last member, written without a trailing comma.
    out.append("\"count\":");
    AppendNumber(out, static_cast<std::int64_t>(kOperandCount));
    out.append("\n}\n");
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
