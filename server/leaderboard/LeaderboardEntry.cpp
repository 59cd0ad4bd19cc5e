/*
 * Turns a stored player document into the compact entry the rankings use, and an entry back into
 * the row and JSON text that are sent out. The array of keys is the link between both directions:
 * it is filled and read through StatisticIndex, so a statistic lands in the same place each way.
 */
#include "server/leaderboard/LeaderboardEntry.h"

#include "server/http/JsonAnswer.h"

namespace deepvein::backend {
namespace {

using protocol::LeaderboardKey;
using protocol::LeaderboardStatistic;

// The parts swap places: a key with Primary 6 and Secondary 1.5 becomes {1.5, 6}.
BigDoubleStruct Big(const LeaderboardKey& key) {
    return {key.Secondary, key.Primary};
}

}  // namespace

LeaderboardEntry EntryFromDocument(const std::string& uid, const nlohmann::json& document) {
    // Banned and Sequence are not read from the document and keep their defaults, false and 0.
    LeaderboardEntry entry;
    entry.Uid = uid;
    // A missing section or a name that is not a string leaves PlayerName unset instead of
    // throwing.
    if (auto system = document.find("System"); system != document.end() && system->is_object()) {
        if (auto name = system->find("PlayerName"); name != system->end() && name->is_string()) {
            entry.PlayerName = name->get<std::string>();
        }
    }
    for (const LeaderboardStatistic statistic : protocol::kLeaderboardStatistics) {
        entry.Keys[StatisticIndex(statistic)] = protocol::LeaderboardKeyOf(document, statistic);
    }
    return entry;
}

protocol::LeaderboardRow RowFromEntry(const LeaderboardEntry& entry) {
    auto key = [&](LeaderboardStatistic statistic) {
        return entry.Keys[StatisticIndex(statistic)];
    };
    // Plain counts sit wholly in Primary; Secondary is not looked at for them.
    auto count = [&](LeaderboardStatistic statistic) { return key(statistic).Primary; };
    protocol::LeaderboardRow row;
    row.AuthUID = entry.Uid;
    row.PlayerName = entry.PlayerName;
    protocol::StatisticSync& s = row.Statistic;
    s.TotalMinedGold = Big(key(LeaderboardStatistic::TotalMinedGold));
    s.Taps = count(LeaderboardStatistic::Taps);
    s.MaxMinedPerSecond = Big(key(LeaderboardStatistic::MaxMinedPerSecond));
    s.MaxMinedPerTap = Big(key(LeaderboardStatistic::MaxMinedPerTap));
    s.CatchGolds = count(LeaderboardStatistic::CatchGolds);
    s.CompletedQuests = count(LeaderboardStatistic::CompletedQuests);
    s.ActivatedBoosts = count(LeaderboardStatistic::ActivatedBoosts);
    s.ActivatedEquipments = count(LeaderboardStatistic::ActivatedEquipments);
    s.ActivatedTimerBonus = count(LeaderboardStatistic::ActivatedTimerBonus);
    s.PlayTime = count(LeaderboardStatistic::PlayTime);
    return row;
}

// The text depends on the identifier, name and keys alone, so a change of Banned or Sequence does
// not make a kept copy stale.
std::string RowJson(const LeaderboardEntry& entry) {
    return JsonText(protocol::EncodeLeaderboardRow(RowFromEntry(entry)));
}

}  // namespace deepvein::backend
