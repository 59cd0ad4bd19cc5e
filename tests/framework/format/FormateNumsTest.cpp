/*
 * Checks how plain doubles become short text, from the list of suffixes to the rounding of small
 * numbers. The suite creates the list once before its tests, and the table tests inherit that
 * step. Each row is then formatted as a string, as a NumberText and into a caller's buffer, with
 * the same text expected from all three.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

#include "framework/format/FormateNums.h"

namespace deepvein {
namespace {

class FormateNumsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { FormateNums::CreateNameList(); }
};

TEST_F(FormateNumsTest, NameListRunsFromNoSuffixToZz) {
    const auto& names = FormateNums::Names();
    // The empty entry, the four up to T and 26 * 26 = 676 letter pairs make 681. A pair's index is
    // 5 + 26 * first + second, counting letters from 0, so "ba" is at 31 and "zz" at 680.
    ASSERT_EQ(names.size(), 681u);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[4], "T");
    EXPECT_EQ(names[5], "aa");
    EXPECT_EQ(names[6], "ab");
    EXPECT_EQ(names[30], "az");
    EXPECT_EQ(names[31], "ba");
    EXPECT_EQ(names[680], "zz");
}

// The list is shared and several suites create it, so a repeated call must not append the names
// again.
TEST_F(FormateNumsTest, CreatingTheListTwiceKeepsIt) {
    FormateNums::CreateNameList();
    EXPECT_EQ(FormateNums::Names().size(), 681u);
}

struct NumsCase {
    double value;
    // Positive numbers lose decimals as they grow: 8.99 keeps two, 12.34 becomes "12.3" and 99.4
    // becomes "99". Exact halves go to the even digit, so 100.5 gives "100" and 101.5 gives "102".
    // The suffix is chosen before rounding, which is why 999999 reads "1,000.00K".
    const char* text;
};

// Inherits the fixture for its suite setup and adds only the parameter interface, because
// TestWithParam would bring in a second testing::Test base.
class FormateNumsTable : public FormateNumsTest, public testing::WithParamInterface<NumsCase> {};

TEST_P(FormateNumsTable, ShortText) {
    const double value = GetParam().value;
    EXPECT_EQ(FormateNums::GetFormate(value), GetParam().text);
    EXPECT_EQ(FormateNums::GetFormateText(value).View(), GetParam().text);
    char buffer[NumberText::kCapacity];
    EXPECT_EQ(std::string_view(buffer, FormateNums::GetFormateChars(value, buffer)),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    SmallNumberRule, FormateNumsTable,
    testing::Values(NumsCase{0, "0"}, NumsCase{7, "7"}, NumsCase{9, "9"}, NumsCase{2.5, "2.5"},
                    NumsCase{1.234, "1.23"}, NumsCase{8.99, "8.99"}, NumsCase{9.99, "10"},
                    NumsCase{9.5, "9.5"}, NumsCase{0.125, "0.12"}, NumsCase{0.375, "0.38"},
                    NumsCase{10.25, "10.2"}, NumsCase{12.34, "12.3"}, NumsCase{98.5, "98.5"},
                    NumsCase{99, "99"}, NumsCase{99.4, "99"}, NumsCase{99.5, "100"},
                    NumsCase{100.5, "100"}, NumsCase{101.5, "102"}, NumsCase{150.7, "151"},
                    NumsCase{999.6, "1,000"}, NumsCase{-1500, "-1,500"},
                    NumsCase{-2000000, "-2,000,000"}, NumsCase{-0.001, "0"},
                    NumsCase{-2.345, "-2.35"}, NumsCase{-1e20, "-100,000,000,000,000,000,000"},
                    // An exact half whose scaled value no longer fits a double's fraction.
                    NumsCase{-797092446247434.25, "-797,092,446,247,434.3"}));

INSTANTIATE_TEST_SUITE_P(
    Suffixes, FormateNumsTable,
    testing::Values(NumsCase{1000, "1.00K"}, NumsCase{1500, "1.50K"}, NumsCase{2500000, "2.50M"},
                    NumsCase{999999, "1,000.00K"}, NumsCase{1e15, "1.00aa"},
                    NumsCase{1.234e18, "1.23ab"}, NumsCase{3.25e15, "3.25aa"},
                    NumsCase{4.56e33, "4.56ag"},
                    NumsCase{std::numeric_limits<double>::infinity(), "Infinity"},
                    NumsCase{std::numeric_limits<double>::quiet_NaN(), "NaN"}));

}  // namespace
}  // namespace deepvein
