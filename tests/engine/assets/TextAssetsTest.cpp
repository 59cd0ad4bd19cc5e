/*
 * Loads text files by name below a root directory and checks that no name reaches a file outside
 * it. The fixture builds a small tree in a temporary directory: the assets, a file beside the
 * root, and a link inside the root that leads to that file. Failures come as `AssetError` from
 * `Load` and as false from `Exists`.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/TextAssets.h"
#include "tests/engine/support/TemporaryDirectory.h"

namespace deepvein::engine {
namespace {

class TextAssetsTest : public ::testing::Test {
protected:
    // Runs after the members are built, so `_assets` is given its root before that directory
    // exists.
    void SetUp() override {
        std::filesystem::create_directories(_root / "lang");
        std::ofstream(_root / "lang" / "English.json") << R"({"Items": []})";
        std::ofstream(_root / "empty.txt");
        std::ofstream(_directory.Path() / "secret.txt") << "outside";
        std::filesystem::create_symlink(_directory.Path() / "secret.txt", _root / "link.txt");
    }

    testing::TemporaryDirectory _directory;
    // Depends on `_directory` being declared first; members are initialised in the order of their
    // declaration.
    std::filesystem::path _root = _directory.Path() / "assets";
    TextAssets _assets{_root};
};

TEST_F(TextAssetsTest, LoadsByNameUnderTheRoot) {
    EXPECT_EQ(_assets.Load("lang/English.json"), R"({"Items": []})");
    EXPECT_EQ(_assets.Load("./lang/English.json"), R"({"Items": []})");
    EXPECT_EQ(_assets.Load("empty.txt"), "");
    EXPECT_TRUE(_assets.Exists("lang/English.json"));
}

TEST_F(TextAssetsTest, MissingAssetFailsWithItsName) {
    try {
        _assets.Load("lang/Klingon.json");
        ADD_FAILURE() << "loaded a missing asset";
    } catch (const AssetError& error) {
        EXPECT_STREQ(error.what(), "Asset \"lang/Klingon.json\" not found");
    }
    EXPECT_FALSE(_assets.Exists("lang/Klingon.json"));
    EXPECT_THROW(_assets.Load("lang"), AssetError);  // a directory is not an asset
}

TEST_F(TextAssetsTest, NamesOutsideTheRootAreRefused) {
    const std::string outside = (_directory.Path() / "secret.txt").string();
    // The names try the parent directory, a detour through an existing folder, an absolute path, a
    // link that leads out, no name at all and an embedded zero byte. The last needs its length of
    // 7, or the string would end at "lang/".
    for (const std::string& name :
         {std::string("../secret.txt"), std::string("lang/../../secret.txt"), outside,
          std::string("link.txt"), std::string(""), std::string("lang/\0x", 7)}) {
        EXPECT_THROW(_assets.Load(name), AssetError) << name;
        EXPECT_FALSE(_assets.Exists(name)) << name;
    }
}

TEST_F(TextAssetsTest, MissingRootIsReported) {
    // Constructing on a missing root is allowed; the error comes with the first load.
    TextAssets missing(_directory.Path() / "nowhere");
    EXPECT_THROW(missing.Load("lang/English.json"), AssetError);
}

}  // namespace
}  // namespace deepvein::engine
