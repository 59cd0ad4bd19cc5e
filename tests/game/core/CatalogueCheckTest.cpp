/*
 * Holds each JSON catalogue against the record type that reads it: the shipped files must be
 * accepted, and a copy with one member changed or removed must be refused with an exact message.
 * Catalogues maps a file to its typed reader, and ShippedJson and Broken produce the altered text
 * that the tests pass straight to that reader. The last test takes the longer way: BrokenAssets
 * writes an asset folder with one bad catalogue and points the environment at it, then the game
 * scene starts from there and must stop early.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/bonuses/BonusData.h"
#include "game/boosts/BoostCatalogue.h"
#include "game/boosts/tapbonus/TapBonusSettings.h"
#include "game/core/CatalogueCheck.h"
#include "game/equipment/EquipmentData.h"
#include "game/miners/MinerData.h"
#include "game/notifications/NotificationSettingsCheck.h"
#include "game/offline/OfflineSettings.h"
#include "game/ores/OreSettings.h"
#include "game/production/ProductionData.h"
#include "game/quests/QuestData.h"
#include "game/shops/ShopCatalogueCheck.h"
#include "game/statistics/StatisticData.h"
#include "game/tools/pickaxes/PickaxeData.h"
#include "game/tutorials/TutorialSettings.h"
#include "tests/engine/support/TemporaryDirectory.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

using Reader = std::function<void(std::string_view file, std::string_view text)>;

// Hides the record type behind one signature, so that readers of different records fit in one map.
// The record read is thrown away; the tests care only whether reading throws.
template <class Record>
Reader Read() {
    return [](std::string_view file, std::string_view text) { ReadCatalogue<Record>(file, text); };
}

// Every catalogue file the game reads, with the record it is read as.
const std::map<std::string, Reader>& Catalogues() {
    // Built once and returned by reference. Callers compare an iterator from one call with end()
    // from another, which is valid only because both calls give the same map. The keys are paths
    // below the asset root, the same text that Load takes and that error messages begin with.
    static const std::map<std::string, Reader> catalogues = {
        {"data/bonuses.json", Read<BonusesCatalogue>()},
        {"data/boosts.json", Read<BoostCatalogue>()},
        {"data/equipment.json", Read<EquipmentCatalogue>()},
        {"data/miners.json", Read<MinersCatalogue>()},
        {"data/notifications.json", Read<NotificationSettings>()},
        {"data/offline.json", Read<OfflineSettings>()},
        {"data/ore.json", Read<OreSettings>()},
        {"data/pickaxe.json", Read<PickaxeData>()},
        {"data/production.json", Read<ProductionCatalogue>()},
        {"data/quests.json", Read<QuestCatalogue>()},
        {"data/shop.json", Read<ShopCatalogue>()},
        {"data/statistics.json", Read<StatisticsCatalogue>()},
        {"data/tapbonus.json", Read<TapBonusSettings>()},
        {"data/tutorial.json", Read<TutorialSettings>()},
    };
    return catalogues;
}

// The root is settled at the first call and kept. BrokenAssets relies on this: it calls here
// before it changes the environment, so the shipped files stay the source of every altered copy.
const engine::TextAssets& Shipped() {
    static const engine::TextAssets assets{engine::TextAssets::DefaultRoot()};
    return assets;
}

// Parsed anew at each call, so a caller may change the result without touching what the next one
// gets.
nlohmann::json ShippedJson(const std::string& file) {
    return nlohmann::json::parse(Shipped().Load(file));
}

// The shipped `file` with the member at `pointer` replaced by `value`.
std::string Broken(const std::string& file, const std::string& pointer, nlohmann::json value) {
    nlohmann::json json = ShippedJson(file);
    // Indexing with a pointer replaces the member if it is there and creates it if it is not. A
    // mistyped pointer in a case therefore doesn't fail here; it adds a stray member and leaves
    // the intended one as shipped.
    json[nlohmann::json::json_pointer(pointer)] = std::move(value);
    return json.dump();
}

TEST(CatalogueCheckTest, EveryShippedCatalogueIsAccepted) {
    // Walks the folder and not the map, so a catalogue file added to the folder without a reader
    // in Catalogues fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(Shipped().Root() / "data")) {
        const std::string file = "data/" + entry.path().filename().string();
        const auto reader = Catalogues().find(file);
        ASSERT_NE(reader, Catalogues().end()) << file << " has no check";
        EXPECT_NO_THROW(reader->second(file, Shipped().Load(file))) << file;
    }
}

TEST(CatalogueCheckTest, ABrokenCatalogueIsRefusedNamingItsFileAndField) {
    struct Case {
        std::string file;
        // A JSON pointer, where list positions are plain segments. The message writes the same
        // place with brackets and dots: /TapForTimes/2/Count becomes TapForTimes[2].Count.
        std::string pointer;
        nlohmann::json value;
        std::string message;
    };
    using nlohmann::json;
    // Each row breaks one rule and leaves the rest of the file as shipped. The kinds of bound
    // differ: MinRange must be strictly below MaxRange, while a CountRange may have equal ends and
    // fails here for 150 before 60. Lifetime must be above 0, where counts need at least 1. The
    // single miner is taken from the shipped list so that only the length is wrong. Statistics are
    // checked by position, so a valid-looking name in the first place is still refused.
    const Case cases[] = {
        {"data/ore.json", "/TextCount", 0, "data/ore.json: TextCount is 0, at least 1 needed"},
        {"data/ore.json", "/ColliderCount", 0,
         "data/ore.json: ColliderCount is 0, at least 1 needed"},
        {"data/ore.json", "/TextCount", "many",
         "data/ore.json: TextCount: expected an integer, got a string"},
        {"data/ore.json", "/MaxRange", -70,
         "data/ore.json: MinRange and MaxRange needs a lower bound below the upper one"},
        {"data/ore.json", "/DoubledColor", "blue",
         "data/ore.json: DoubledColor \"blue\" is not a colour such as #FFD970"},
        {"data/ore.json", "/MultiplierBar/GradientCount", 0,
         "data/ore.json: MultiplierBar.GradientCount is 0, at least 1 needed"},
        {"data/ore.json", "/MultiplierBar/Gradient", json::array(),
         "data/ore.json: MultiplierBar.Gradient is an empty list"},
        {"data/boosts.json", "/AutoTaps/Bonus", 0,
         "data/boosts.json: AutoTaps.Bonus is 0, at least 1 needed"},
        {"data/boosts.json", "/SpawnPosInterval", json::array({60}),
         "data/boosts.json: SpawnPosInterval needs two bounds, has 1"},
        {"data/boosts.json", "/TapForTimes/2/Count", 10,
         "data/boosts.json: TapForTimes[2].Count is 10, at least 20 needed"},
        {"data/bonuses.json", "/Discord/Bonus", -50,
         "data/bonuses.json: Discord.Bonus is -50, at least 0 needed"},
        {"data/equipment.json", "/Rope/Bonus", 0,
         "data/equipment.json: Rope.Bonus is 0, at least 1 needed"},
        {"data/equipment.json", "/Safe/GemCost", -20,
         "data/equipment.json: Safe.GemCost is -20, at least 0 needed"},
        {"data/miners.json", "/Miners", json::array({ShippedJson("data/miners.json")["Miners"][0]}),
         "data/miners.json: Miners lists 1 miners, at least 2 needed"},
        {"data/miners.json", "/Miners/3/Cost", -1.5,
         "data/miners.json: Miners[3].Cost is -1.5, at least 0 needed"},
        {"data/miners.json", "/AmountStep", 0,
         "data/miners.json: AmountStep is 0, at least 1 needed"},
        {"data/notifications.json", "/TimeHour", -1,
         "data/notifications.json: TimeHour is -1, at least 0 needed"},
        {"data/offline.json", "/AdsReward", 0,
         "data/offline.json: AdsReward is 0, at least 1 needed"},
        {"data/pickaxe.json", "/DefaultLevel", 0,
         "data/pickaxe.json: DefaultLevel is 0, at least 1 needed"},
        {"data/production.json", "/Seismograph/Bonus", 0,
         "data/production.json: Seismograph.Bonus is 0, at least 1 needed"},
        {"data/quests.json", "/Conditions/1/CountRange", json::array({150, 60}),
         "data/quests.json: Conditions[1].CountRange needs a lower bound not above the upper "
         "one"},
        {"data/quests.json", "/Rewards", json::array(),
         "data/quests.json: Rewards has no entry for reward 0"},
        {"data/shop.json", "/GemItems/0/Name", "", "data/shop.json: GemItems[0].Name is empty"},
        {"data/statistics.json", "/Limit", 0,
         "data/statistics.json: Limit is 0, at least 1 needed"},
        {"data/statistics.json", "/Statistics/0/Name", "Taps",
         "data/statistics.json: Statistics[0].Name is \"Taps\", not TotalMinedGold"},
        {"data/tapbonus.json", "/Lifetime", 0,
         "data/tapbonus.json: Lifetime is 0, more than 0 needed"},
        {"data/tutorial.json", "/QuestValue", -1,
         "data/tutorial.json: QuestValue is -1, at least 0 needed"},
    };
    for (const Case& c : cases) {
        // Only AssetError is caught, so a reader that throws another kind of exception fails the
        // test. An accepted file is recorded with ADD_FAILURE, which doesn't return, and the
        // remaining rows still run.
        try {
            Catalogues().at(c.file)(c.file, Broken(c.file, c.pointer, c.value));
            ADD_FAILURE() << c.file << c.pointer << " = " << c.value << " was accepted";
        } catch (const engine::AssetError& refused) {
            // The expected message is a std::string, so the texts are compared and not the
            // addresses.
            EXPECT_EQ(refused.what(), c.message) << c.file << c.pointer;
        }
    }
}

TEST(CatalogueCheckTest, AMissingFieldIsRefusedNamingItsFileAndFieldNotFilledIn) {
    struct Case {
        std::string file;
        // An empty pointer means the whole document, as for CooldownDefault, which sits at the top
        // level.
        std::string parent;  // a JSON pointer to the object that loses `field`
        std::string field;
        std::string message;
    };
    const Case cases[] = {
        {"data/boosts.json", "", "CooldownDefault", "data/boosts.json: CooldownDefault is missing"},
        {"data/boosts.json", "/TapForce", "Bonus", "data/boosts.json: TapForce.Bonus is missing"},
        {"data/boosts.json", "/TapForTimes/1", "Multiplier",
         "data/boosts.json: TapForTimes[1].Multiplier is missing"},
        {"data/ore.json", "/MultiplierBar", "TextSize",
         "data/ore.json: MultiplierBar.TextSize is missing"},
        {"data/tapbonus.json", "", "LabelSize", "data/tapbonus.json: LabelSize is missing"},
        {"data/shop.json", "/GoldItems/0", "PayByGems",
         "data/shop.json: GoldItems[0].PayByGems is missing"},
    };
    for (const Case& c : cases) {
        nlohmann::json json = ShippedJson(c.file);
        // erase returns how many members it removed. Asking for exactly 1 catches a field name
        // that the shipped file doesn't have; otherwise the reader would get an unchanged file.
        ASSERT_EQ(json[nlohmann::json::json_pointer(c.parent)].erase(c.field), 1u)
            << c.file << c.parent << " has no " << c.field;
        try {
            Catalogues().at(c.file)(c.file, json.dump());
            ADD_FAILURE() << c.file << c.parent << "/" << c.field << " missing was accepted";
        } catch (const engine::AssetError& refused) {
            // A reader that filled in a default for the absent field would not throw, and the row
            // would be reported as accepted.
            EXPECT_EQ(refused.what(), c.message);
        }
    }
}

// The shipped assets with one catalogue file replaced, for a start-up to read.
class BrokenAssets {
protected:
    explicit BrokenAssets(const std::string& file, const std::string& pointer,
                          nlohmann::json value) {
        namespace fs = std::filesystem;
        const fs::path shipped = Shipped().Root();
        // These folders are only read, so links are enough. The target is made absolute because a
        // relative link would be resolved from the temporary folder it lies in.
        for (const char* folder : {"lang", "icons"}) {
            fs::create_directory_symlink(fs::absolute(shipped / folder), _root.Path() / folder);
        }
        fs::create_directory(_root.Path() / "data");
        // Copied and not linked, because one of these files is overwritten next and a write
        // through a link would change the shipped file.
        for (const auto& entry : fs::directory_iterator(shipped / "data")) {
            fs::copy_file(entry.path(), _root.Path() / "data" / entry.path().filename());
        }
        // The temporary stream is closed at the end of this statement, so the broken file is
        // complete before the variable makes the folder the asset root.
        std::ofstream(_root.Path() / file) << Broken(file, pointer, std::move(value));
        ::setenv("DEEPVEIN_ASSETS_DIR", _root.Path().c_str(), 1);
    }
    // Clears the variable so that later tests in the same process don't look for this folder. The
    // destructor body runs before `_root` is destroyed, so the variable never outlasts the
    // directory object.
    ~BrokenAssets() { ::unsetenv("DEEPVEIN_ASSETS_DIR"); }

private:
    engine::testing::TemporaryDirectory _root;
};

// The order of the bases matters: BrokenAssets is constructed first, so the environment is set
// before the game scene fixture exists, and it is destroyed last, after the game has finished with
// the folder.
class RefusedCatalogueStartTest : public BrokenAssets, public testing::GameSceneFixture {
protected:
    RefusedCatalogueStartTest() : BrokenAssets("data/ore.json", "/TextCount", 0) {}
};

TEST_F(RefusedCatalogueStartTest, TheStartUpLogsWhyAndStopsBeforeTheMainScreen) {
    // Gives the start-up time to run as far as it will go, so the absences checked below mean that
    // it stopped and not that it had yet to arrive.
    Advance(1.0);
    // The same text as in the table of broken values, now prefixed by the log level.
    EXPECT_TRUE(_log.Contains("[Error]: data/ore.json: TextCount is 0, at least 1 needed"));
    EXPECT_TRUE(_log.Contains("[Critical]: Unknown error"));
    EXPECT_EQ(GetScene().Find("GameCanvas"), nullptr);
    EXPECT_FALSE(_log.Contains("Application started"));
}

}  // namespace
}  // namespace deepvein
