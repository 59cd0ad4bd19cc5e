// The catalogue files under assets/data on arbitrary text: the first byte picks the file, the
// rest is its text. Each is read and checked as the start-up reads it, so a file edited by hand
// either loads or is refused with engine::AssetError naming the field; any other exception, a
// crash or a sanitizer report is a finding.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/AssetError.h"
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

namespace {

using Reader = void (*)(std::string_view text);

template <class Record>
void Read(std::string_view text) {
    (void)deepvein::ReadCatalogue<Record>("data/fuzzed.json", text);
}

// In the order of the seeds' first byte (tests/fuzz/corpus/deepvein_fuzz_catalogue).
constexpr std::array<Reader, 14> kReaders = {
    Read<deepvein::OreSettings>,
    Read<deepvein::TapBonusSettings>,
    Read<deepvein::BoostCatalogue>,
    Read<deepvein::BonusesCatalogue>,
    Read<deepvein::StatisticsCatalogue>,
    Read<deepvein::TutorialSettings>,
    Read<deepvein::NotificationSettings>,
    Read<deepvein::ProductionCatalogue>,
    [](std::string_view text) {
        (void)deepvein::CheckShopCatalogue(
            deepvein::ReadCatalogue<deepvein::ShopCatalogue>("data/fuzzed.json", text));
    },
    Read<deepvein::QuestCatalogue>,
    Read<deepvein::PickaxeData>,
    Read<deepvein::EquipmentCatalogue>,
    Read<deepvein::OfflineSettings>,
    Read<deepvein::MinersCatalogue>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        kReaders[data[0] % kReaders.size()](text);
    } catch (const deepvein::engine::AssetError&) {
        // The one allowed failure: the file is refused, naming why.
    }
    return 0;
}
