/*
 * Feeds the scanner one text of seven lines that mixes real includes with near misses.
 */
#include <gtest/gtest.h>

#include "tests/layers/IncludeScan.h"

namespace deepvein::layers {
namespace {

TEST(IncludeScanTest, FindsQuotedAndBracketedIncludesWithTheirLines) {
    const auto includes = ScanIncludes(
        "#include <gtest/gtest.h>\n"
        "  #  include \"engine/a.h\"  // why\n"
        "// #include \"commented/out.h\"\n"
        "#define INCLUDE \"not/an/include.h\"\n"
        "#include \"unterminated\n"
        "#include_next <next.h>\n"
        "\t#include\t\"last/one.h\"");
    ASSERT_EQ(includes.size(), 3u);
    EXPECT_EQ(includes[0].line, 1);
    EXPECT_EQ(includes[0].path, "gtest/gtest.h");
    EXPECT_FALSE(includes[0].quoted);
    EXPECT_EQ(includes[1].line, 2);
    EXPECT_EQ(includes[1].path, "engine/a.h");
    EXPECT_TRUE(includes[1].quoted);
    EXPECT_EQ(includes[2].line, 7);
    EXPECT_EQ(includes[2].path, "last/one.h");
}

}  // namespace
}  // namespace deepvein::layers
