#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/TextAssets.h"
#include "tests/engine/support/TemporaryDirectory.h"

namespace deepvein::engine {
namespace {

class TextAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_ / "lang");
        std::ofstream(root_ / "lang" / "English.json") << R"({"Items": []})";
        std::ofstream(root_ / "empty.txt");
        std::ofstream(directory_.Path() / "secret.txt") << "outside";
        std::filesystem::create_symlink(directory_.Path() / "secret.txt", root_ / "link.txt");
    }

    testing::TemporaryDirectory directory_;
    std::filesystem::path root_ = directory_.Path() / "assets";
    TextAssets assets_{root_};
};

TEST_F(TextAssetsTest, LoadsByNameUnderTheRoot) {
    EXPECT_EQ(assets_.Load("lang/English.json"), R"({"Items": []})");
    EXPECT_EQ(assets_.Load("./lang/English.json"), R"({"Items": []})");
    EXPECT_EQ(assets_.Load("empty.txt"), "");
    EXPECT_TRUE(assets_.Exists("lang/English.json"));
}

TEST_F(TextAssetsTest, MissingAssetFailsWithItsName) {
    try {
        assets_.Load("lang/Klingon.json");
        ADD_FAILURE() << "loaded a missing asset";
    } catch (const AssetError& error) {
        EXPECT_STREQ(error.what(), "Asset \"lang/Klingon.json\" not found");
    }
    EXPECT_FALSE(assets_.Exists("lang/Klingon.json"));
    EXPECT_THROW(assets_.Load("lang"), AssetError);  // a directory is not an asset
}

TEST_F(TextAssetsTest, NamesOutsideTheRootAreRefused) {
    const std::string outside = (directory_.Path() / "secret.txt").string();
    for (const std::string& name :
         {std::string("../secret.txt"), std::string("lang/../../secret.txt"), outside,
          std::string("link.txt"), std::string(""), std::string("lang/\0x", 7)}) {
        EXPECT_THROW(assets_.Load(name), AssetError) << name;
        EXPECT_FALSE(assets_.Exists(name)) << name;
    }
}

TEST_F(TextAssetsTest, MissingRootIsReported) {
    TextAssets missing(directory_.Path() / "nowhere");
    EXPECT_THROW(missing.Load("lang/English.json"), AssetError);
}

}  // namespace
}  // namespace deepvein::engine
