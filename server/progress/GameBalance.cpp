/*
 * Turns the catalogue's JSON files into the rates and multipliers that bound a player's progress.
 * Read gives the lookup function to a CatalogueReader, which parses a file at its first use and
 * throws when a required number is missing, so a caller gets a whole balance or an exception. The
 * steps build on each other: shop and quest rewards come first, then the gems per second, and last
 * the seconds of income per second, which needs both gem figures. Shipped does this once for the
 * built-in texts and keeps the result.
 */
#include "server/progress/GameBalance.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/progress/ShippedBalanceText.h"

namespace deepvein::backend {
namespace {

using Json = nlohmann::json;

// The quickest an advertisement can be watched to its reward, in seconds.
constexpr double kShortestAdSeconds = 15.0;
// Taps a player's fingers can give in a second, well above what anyone keeps up.
constexpr double kFingerTapsPerSecond = 30.0;
// The game's fixed tick; auto taps come every Bonus ticks.
constexpr double kTickSeconds = 0.02;

class CatalogueReader {
public:
    explicit CatalogueReader(const std::function<std::string_view(std::string_view)>& file)
        : _file(file) {}

    const Json& File(const std::string& name) {
        // One lookup serves both cases: a new name gets an empty slot to fill, a known one gives
        // its parsed document.
        auto [at, added] = _parsed.try_emplace(name);
        if (added) {
            // With exceptions off, malformed text yields a discarded value, which is not an object
            // either, so both faults end in the error below.
            at->second = Json::parse(_file(name), nullptr, false);
            if (!at->second.is_object()) {
                throw std::runtime_error("game balance: " + name + ".json is not a JSON object");
            }
        }
        // std::map never moves its entries, so references returned earlier stay valid while more
        // files are added; Read holds several at once.
        return at->second;
    }

    double Number(const std::string& name, const Json& value, const std::string& field) {
        // The order matters: the const operator[] must not be given a missing key, so contains has
        // to come first.
        if (!value.is_object() || !value.contains(field) || !value[field].is_number()) {
            throw std::runtime_error("game balance: " + name + ".json needs a number " + field);
        }
        return value[field].get<double>();
    }

    double Bonus(const std::string& name, const std::string& item) {
        const Json& file = File(name);
        // A missing item goes on as a null value, which Number rejects just like an item without a
        // Bonus.
        return Number(name, file.contains(item) ? file[item] : Json(), "Bonus");
    }

private:
    // Only a reference, so the function must outlive the reader.
    const std::function<std::string_view(std::string_view)>& _file;
    std::map<std::string, Json> _parsed;
};

}  // namespace

GameBalance GameBalance::Read(const std::function<std::string_view(std::string_view)>& file) {
    CatalogueReader read(file);
    GameBalance balance;

    const Json& miners = read.File("miners");
    balance.MinerProfitMultiplier = read.Number("miners", miners, "ProfitMultiplier");
    balance.MinerDefaultLevel = static_cast<int>(read.Number("miners", miners, "DefaultLevel"));
    if (!miners.contains("Miners") || !miners["Miners"].is_array()) {
        throw std::runtime_error("game balance: miners.json needs a list Miners");
    }
    for (const Json& miner : miners["Miners"]) {
        balance.MinerProfits.push_back(read.Number("miners", miner, "Profit"));
    }

    const Json& pickaxe = read.File("pickaxe");
    balance.PickaxeProfit = read.Number("pickaxe", pickaxe, "Profit");
    balance.PickaxeDefaultLevel = static_cast<int>(read.Number("pickaxe", pickaxe, "DefaultLevel"));

    // Pieces whose effect is neither a miner nor a tap multiplier (the safe, the walkie-talkie,
    // the generator, the seismograph) count on both sides: a cheap margin, never a gap.
    const double others =
        read.Bonus("equipment", "Safe") * read.Bonus("equipment", "WalkieTalkie") *
        read.Bonus("production", "DieselGenerator") * read.Bonus("production", "Seismograph");
    // MinersSpeed is a share of extra payouts, so 0.5 multiplies by 1.5; the other bonuses are
    // factors already.
    balance.MinerBoost =
        read.Bonus("equipment", "Respirator") * read.Bonus("boosts", "MinersForce") *
        read.Bonus("boosts", "MinersForceLegendary") * read.Bonus("production", "AdditionalMine") *
        (1.0 + read.Bonus("boosts", "MinersSpeed")) * others;

    const Json& boosts = read.File("boosts");
    // The tiers are alternatives, so the highest counts and not their product. Starting at 1 keeps
    // TapBoost unchanged when there are none.
    double tapForTime = 1.0;
    if (boosts.contains("TapForTimes") && boosts["TapForTimes"].is_array()) {
        for (const Json& tier : boosts["TapForTimes"]) {
            tapForTime = std::max(tapForTime, read.Number("boosts", tier, "Multiplier"));
        }
    }
    balance.TapBoost = read.Bonus("equipment", "Gloves") * read.Bonus("equipment", "Helmet") *
                       read.Bonus("boosts", "TapForce") *
                       read.Bonus("boosts", "TapForceLegendary") *
                       read.Bonus("production", "OxygenCylinders") *
                       read.Number("boosts", boosts, "TimerBonusMultiplier") * tapForTime * others;
    // With an AutoTaps Bonus of 5, an auto tap comes every 0.02 * 5 = 0.1 s, which adds 10 to the
    // fingers' 30.
    balance.TapsPerSecond =
        kFingerTapsPerSecond + 1.0 / (kTickSeconds * read.Bonus("boosts", "AutoTaps"));

    const Json& shop = read.File("shop");
    double adGoldSeconds = 0.0;
    // A missing list counts as empty, but a listed item without a numeric Reward throws.
    for (const Json& item : shop.value("GoldItems", Json::array())) {
        const double reward = read.Number("shop", item, "Reward");
        if (item.value("PayByAd", false)) {
            adGoldSeconds = std::max(adGoldSeconds, reward);
        }
        if (item.value("PayByGems", false)) {
            const double cost = read.Number("shop", item, "GemCost");
            // A reward of 3600 s for 20 gems gives 180 s per gem. A cost of 0 would divide by
            // zero, so the whole reward counts instead.
            balance.IncomeSecondsPerGem =
                std::max(balance.IncomeSecondsPerGem, cost > 0 ? reward / cost : reward);
        }
    }
    double adGems = 0.0;
    for (const Json& item : shop.value("GemItems", Json::array())) {
        adGems = std::max(adGems, read.Number("shop", item, "Reward"));
    }
    const Json& quests = read.File("quests");
    double questGems = 0.0;
    double questGoldSeconds = 0.0;
    for (const Json& reward : quests.value("Rewards", Json::array())) {
        const Json range = reward.value("RewardRange", Json::array());
        // The upper end of the range is what a quest can give at most; a range of another shape
        // counts as 0 and does not throw.
        const double most = range.is_array() && range.size() == 2 && range[1].is_number()
                                ? range[1].get<double>()
                                : 0.0;
        const int kind = reward.value("Reward", -1);
        if (kind == 0) {
            questGoldSeconds = most;
        } else if (kind == 1) {
            questGems = most;
        }
    }
    const double questAds = read.Number("quests", quests, "AdsMultiplier");
    // At most one rewarded advertisement (or quest claimed with one) at a time.
    balance.GemsPerSecond = std::max(adGems, questGems * questAds) / kShortestAdSeconds;
    // Advertisement gold and quest gold compete for the same viewing time, so the larger counts,
    // not the sum. With an AdsReward of 1, 1800 s of gold per advertisement, 1 gem a second and
    // 180 s per gem: 1 + 1 + 120 + 180 = 302.
    balance.IncomeSecondsPerSecond =
        1.0 + read.Number("offline", read.File("offline"), "AdsReward") +
        std::max(adGoldSeconds, questGoldSeconds * questAds) / kShortestAdSeconds +
        balance.GemsPerSecond * balance.IncomeSecondsPerGem;

    const Json& bonuses = read.File("bonuses");
    for (const auto& [name, item] : bonuses.items()) {
        // Entries without a Bonus are passed over; one whose Bonus is not a number still throws.
        if (item.is_object() && item.contains("Bonus")) {
            balance.OneTimeGems += read.Number("bonuses", item, "Bonus");
        }
    }
    return balance;
}

const GameBalance& GameBalance::Shipped() {
    // Initialised by the first call, once even with several threads; if Read throws, the next call
    // tries again.
    static const GameBalance shipped = Read(ShippedBalanceText);
    return shipped;
}

}  // namespace deepvein::backend
