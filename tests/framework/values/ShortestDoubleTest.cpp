#include <gtest/gtest.h>

#include "framework/values/ShortestDouble.h"

namespace deepvein::detail {
namespace {

struct GeneralCase {
    double value;
    const char* text;
};

class GeneralFormat : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralFormat, ShortestDigitsPositionalOrScientific) {
    EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeneralFormat,
    testing::Values(GeneralCase{5, "5"}, GeneralCase{1250, "1250"}, GeneralCase{0.25, "0.25"},
                    GeneralCase{0.0001, "0.0001"}, GeneralCase{123456789012345, "123456789012345"},
                    GeneralCase{1e15, "1E+15"},
                    GeneralCase{123456789012345678.0, "1.2345678901234568E+17"},
                    GeneralCase{1e-5, "1E-05"}, GeneralCase{1e-6, "1E-06"},
                    GeneralCase{0.1 + 0.2, "0.30000000000000004"},
                    GeneralCase{-1.5e100, "-1.5E+100"}, GeneralCase{1e300, "1E+300"},
                    GeneralCase{-0.0, "0"}));

}  // namespace
}  // namespace deepvein::detail
