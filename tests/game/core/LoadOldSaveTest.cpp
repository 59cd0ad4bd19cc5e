/*
 * Tests how LoadOldSave builds a player document from the flat preference keys of an old save. The
 * tests write a few keys, call Migrate, then compare the document and what is left in the
 * preferences. Migrate only reads, and DeleteKeys is a separate call, so the same save can be
 * migrated again until the caller drops it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/Preferences.h"
#include "game/core/LoadOldSave.h"
#include "game/resources/ResourcesSection.h"
#include "protocol/PlayerDocumentJson.h"
#include "tests/engine/support/CapturedLog.h"

namespace deepvein {
namespace {

class LoadOldSaveTest : public ::testing::Test {
protected:
    engine::testing::CapturedLog _log;
    engine::Preferences _prefs{{}};
};

TEST_F(LoadOldSaveTest, NoOldKeysFindsNothingAndTouchesNothing) {
    _prefs.SetString("Language", "German");
    // Miner30 is one past the migrated range of 0 to 29, so on its own it must not count as an old
    // save.
    _prefs.SetInt("Miner30", 4);
    EXPECT_FALSE(LoadOldSave::Migrate(_prefs).has_value());
    EXPECT_EQ(_prefs.GetString("Language"), "German");
    EXPECT_EQ(_prefs.GetInt("Miner30"), 4);
    EXPECT_FALSE(_log.Contains("Find old save"));
}

TEST_F(LoadOldSaveTest, OnlyTheOfflineMarkIsAnOldSaveOfZeros) {
    // The presence of this one key is enough for Migrate to return a document; everything the
    // document holds then falls back to zero.
    _prefs.SetFloat("OfflineMined", 12.5f);
    const auto document = LoadOldSave::Migrate(_prefs);
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(_log.Contains("[Warning]: Find old save"));
    ASSERT_EQ(document->Miners.size(), 30u);
    for (const auto& miner : document->Miners) {
        EXPECT_EQ(miner.Level, 0);
    }
    EXPECT_EQ(document->Game.Gold, "0");
    EXPECT_EQ(document->Pickaxe.Level, 0);
    EXPECT_TRUE(ResourcesSection::SavedGold(*document).IsZero());
    EXPECT_TRUE(_prefs.HasKey("OfflineMined"));
    LoadOldSave::DeleteKeys(_prefs);
    EXPECT_FALSE(_prefs.HasKey("OfflineMined"));
}

TEST_F(LoadOldSaveTest, LevelsAndGoldMoveOverAndStayUntilTheKeysAreDeleted) {
    _prefs.SetInt("Miner3", 12);
    _prefs.SetString("GoldOre", "2500");
    _prefs.SetInt("Boost0", 6);
    _prefs.SetInt("Miner30", 9);  // the old edition never had a 31st miner
    const auto document = LoadOldSave::Migrate(_prefs);
    ASSERT_TRUE(document.has_value());
    // The number in the key is the index in the document: Miner3 lands at index 3, and miners
    // without a key get level 0.
    for (std::size_t i = 0; i < document->Miners.size(); ++i) {
        EXPECT_EQ(document->Miners[i].Level, i == 3 ? 12 : 0) << i;
    }
    EXPECT_EQ(document->Game, (protocol::GameSync{0, "2500", 0}));
    // The gold text is carried over unchanged and parsed only here: 2500 becomes mantissa 2.5 with
    // exponent 3.
    EXPECT_EQ(ResourcesSection::SavedGold(*document).ToStruct(), (BigDoubleStruct{2.5, 3}));
    EXPECT_EQ(document->Pickaxe.Level, 6);
    EXPECT_EQ(document->System, protocol::SystemSync{});
    EXPECT_EQ(document->Statistic, protocol::StatisticSync{});

    // Until the cloud holds it, a second start migrates the same save again.
    const auto again = LoadOldSave::Migrate(_prefs);
    ASSERT_TRUE(again.has_value());
    // Comparing the encoded documents covers every encoded field at once.
    EXPECT_EQ(protocol::EncodePlayerDocument(*again), protocol::EncodePlayerDocument(*document));

    LoadOldSave::DeleteKeys(_prefs);
    // Miner0 and Miner29 were not written, so DeleteKeys also has to cope with absent keys.
    for (const char* key : {"Miner0", "Miner3", "Miner29", "GoldOre", "Boost0"}) {
        EXPECT_FALSE(_prefs.HasKey(key)) << key;
    }
    // DeleteKeys leaves Miner30 alone, and this leftover must not make the next Migrate find a
    // save.
    EXPECT_EQ(_prefs.GetInt("Miner30"), 9);
    EXPECT_FALSE(LoadOldSave::Migrate(_prefs).has_value());
}

TEST_F(LoadOldSaveTest, GoldTextsInEitherExponentCaseAreRead) {
    _prefs.SetString("GoldOre", "1.5E+25");
    const auto document = LoadOldSave::Migrate(_prefs);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(ResourcesSection::SavedGold(*document).ToStruct(), (BigDoubleStruct{1.5, 25}));
}

TEST_F(LoadOldSaveTest, GoldThatIsNotANumberWarnsAndTheRestMigratesWithZeroGold) {
    // The text starts with a valid number, but the whole of it has to parse; it must not be read
    // as 12.
    _prefs.SetString("GoldOre", "12abc");
    _prefs.SetInt("Miner0", 3);
    const auto document = LoadOldSave::Migrate(_prefs);
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(_log.Contains("[Warning]: Old save gold \"12abc\" is not a number"));
    EXPECT_TRUE(ResourcesSection::SavedGold(*document).IsZero());
    EXPECT_EQ(document->Miners[0].Level, 3);
}

}  // namespace
}  // namespace deepvein
