/*
 * Checks the short text of BigValue numbers, which pair a mantissa with a power of ten and so
 * reach past the range of a double. Every table row goes through three ways of getting the text,
 * and all must agree. They depend on the suffix list, which is created before the first number is
 * formatted. The last test compares the results with the plain formatter.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "framework/format/FormateBigNums.h"

namespace deepvein {
namespace {

struct BigCase {
    // Suffixes advance by thousands: 4.5e16 is 45 times 1e15 and gives "45.00aa". The last one,
    // zz, covers exponents 2040 to 2042. Above that the exponent is written out in steps of three,
    // so 1.2346e2044 becomes "12.35e2043".
    BigValue value;
    const char* text;
};

class FormateBigNumsTable : public testing::TestWithParam<BigCase> {
protected:
    static void SetUpTestSuite() { FormateNums::CreateNameList(); }
};

TEST_P(FormateBigNumsTable, ShortText) {
    const BigValue& value = GetParam().value;
    EXPECT_EQ(FormateBigNums::GetFormate(value), GetParam().text);
    EXPECT_EQ(FormateBigNums::GetFormateText(value).View(), GetParam().text);
    // Must hold the longest row, which has a minus sign, 309 digits and 102 commas, 412 characters
    // in all.
    char buffer[NumberText::kCapacity];
    // The returned length bounds the view, so the check needs no terminating zero in the buffer.
    EXPECT_EQ(std::string_view(buffer, FormateBigNums::GetFormateChars(value, buffer)),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormateBigNumsTable,
    testing::Values(
        BigCase{0, "0"}, BigCase{7, "7"}, BigCase{10.25, "10.2"}, BigCase{999.6, "1,000"},
        BigCase{1000, "1.00K"}, BigCase{999999, "1,000.00K"}, BigCase{BigValue(1.234, 7), "12.34M"},
        BigCase{BigValue(1, 15), "1.00aa"}, BigCase{BigValue(4.5, 16), "45.00aa"},
        BigCase{BigValue(1, 2040), "1.00zz"}, BigCase{BigValue(9.99, 2042), "999.00zz"},
        BigCase{BigValue(1, 2043), "1.00e2043"}, BigCase{BigValue(5, 2100), "5.00e2100"},
        BigCase{BigValue(1.2346, 2044), "12.35e2043"}, BigCase{BigValue(-2, 6), "-2,000,000"},
        BigCase{BigValue(-1.5, 25), "-15,000,000,000,000,000,000,000,000"},
        // The longest text there is: every digit of the most negative double, grouped.
        BigCase{BigValue(-1.7976931348623157, 308),
                "-179,769,313,486,231,570,000,000,000,000,000,000,000,000,000,000,000,000,000,000"
                ",000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000"
                ",000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000"
                ",000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000"
                ",000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000"
                ",000,000,000"},
        BigCase{BigValue(2, -9), "0"}, BigCase{BigValue(1.5, -3), "0"},
        BigCase{BigValue::NaN(), "NaN"}, BigCase{BigValue::PositiveInfinity(), "Infinity"}));

TEST(FormateBigNums, AgreesWithThePlainFormatterOnPlainNumbers) {
    FormateNums::CreateNameList();
    // The values run from below one to far into the two-letter suffixes, so both formatters must
    // switch at the same points.
    for (double value : {0.5, 3.75, 42.0, 512.25, 1234.0, 98765.0, 4.2e9, 6.02e23, 1.5e100}) {
        EXPECT_EQ(FormateBigNums::GetFormate(BigValue(value)), FormateNums::GetFormate(value))
            << value;
    }
}

}  // namespace
}  // namespace deepvein
