/*
 * Converts the whole player document to and from JSON. Encoding builds every section from the
 * struct, defaults included. Decoding starts from a default document and lets JsonObjectReader
 * overwrite the fields that are present, throwing at the first one of a wrong type;
 * DecodePlayerDocument returns that as an error. Field names are spelled out once in the encoders
 * and once in the readers, and the two must match. The statistic and big-number helpers are
 * public, and leaderboard rows use the statistic pair too.
 */
#include "protocol/PlayerDocumentJson.h"

namespace deepvein::protocol {

namespace {

using nlohmann::json;

// Without U+0000, which the server's schema refuses: what the game writes always passes.
json EncodeString(const OptionalString& value) {
    if (!value) {
        // Unset and empty stay distinct: unset becomes null, while a string made only of U+0000
        // becomes "".
        return nullptr;
    }
    if (value->find('\0') == std::string::npos) {
        return *value;
    }
    // Works on a copy, since the caller's value is const. The three characters 'a', U+0000, 'b'
    // are stored as "ab".
    std::string kept = *value;
    std::erase(kept, '\0');
    return kept;
}

// LastGameTime travels as formatted text, while LocalTime stays an integer.
json EncodeSystem(const SystemSync& system) {
    return {
        {"InstallerName", EncodeString(system.InstallerName)},
        {"Version", EncodeString(system.Version)},
        {"Identifier", EncodeString(system.Identifier)},
        {"Ban", system.Ban},
        {"Email", EncodeString(system.Email)},
        {"AuthUID", EncodeString(system.AuthUID)},
        {"PlayerName", EncodeString(system.PlayerName)},
        {"LastGameTime", FormatTimestamp(system.LastGameTime)},
        {"LocalTime", system.LocalTime},
    };
}

json EncodeTimer(const TimerStruct& timer) {
    // Both pairs of braces are needed: {{"Timer", 5}} is the object {"Timer":5}, while {"Timer",
    // 5} would be a two-element array.
    return {{"Timer", timer.Timer}};
}
json EncodeActive(const ActiveStruct& active) {
    return {{"IsActive", active.IsActive}};
}
json EncodeCompleted(const CompletedStruct& completed) {
    return {{"Done", completed.Done}};
}

json EncodeMiners(const std::vector<MinerSync>& miners) {
    // With no miners this must still be an array. A default json value would be null, which
    // JsonObjectReader::Array refuses on the way back.
    json list = json::array();
    for (const MinerSync& miner : miners) {
        list.push_back({{"Level", miner.Level}});
    }
    return list;
}

// Every field EncodeSystem writes has to be asked for here. A name left out would be silently
// ignored in one mode and refused as unknown in the other.
void ReadSystem(JsonObjectReader& reader, SystemSync& system) {
    reader.Read("InstallerName", system.InstallerName);
    reader.Read("Version", system.Version);
    reader.Read("Identifier", system.Identifier);
    reader.Read("Ban", system.Ban);
    reader.Read("Email", system.Email);
    reader.Read("AuthUID", system.AuthUID);
    reader.Read("PlayerName", system.PlayerName);
    reader.Read("LastGameTime", system.LastGameTime);
    reader.Read("LocalTime", system.LocalTime);
}

// An absent key leaves the timer as it was. Object finishes the nested reader itself, so a stray
// member beside "Timer" is handled without a call here.
void ReadTimer(JsonObjectReader& reader, std::string_view key, TimerStruct& timer) {
    reader.Object(key, [&timer](JsonObjectReader& r) { r.Read("Timer", timer.Timer); });
}

void ReadActive(JsonObjectReader& reader, std::string_view key, ActiveStruct& active) {
    reader.Object(key, [&active](JsonObjectReader& r) { r.Read("IsActive", active.IsActive); });
}

void ReadCompleted(JsonObjectReader& reader, std::string_view key, CompletedStruct& completed) {
    reader.Object(key, [&completed](JsonObjectReader& r) { r.Read("Done", completed.Done); });
}

// Expects a freshly constructed document: absent members keep what is already there, and miners
// are appended to the list, not replaced. Sections are looked up by name, so their order in the
// JSON does not matter; the order here only decides which of several failures is reported.
void ReadDocument(JsonObjectReader& root, PlayerDocument& document) {
    root.Object("System", [&](JsonObjectReader& r) { ReadSystem(r, document.System); });
    root.Object("Game", [&](JsonObjectReader& r) {
        r.Read("LocalTime", document.Game.LocalTime);
        // Picks the optional-string overload, as the target is an OptionalString. The "Gold" under
        // Resources has a BigDoubleStruct target and so is read as a big number.
        r.Read("Gold", document.Game.Gold);
        r.Read("Gem", document.Game.Gem);
    });
    root.Object("Resources", [&](JsonObjectReader& r) {
        r.Read("Gold", document.Resources.Gold);
        r.Read("Gem", document.Resources.Gem);
    });
    root.Object("Equipment", [&](JsonObjectReader& r) {
        EquipmentSync& e = document.Equipment;
        ReadTimer(r, "Gloves", e.Gloves);
        ReadTimer(r, "Respirator", e.Respirator);
        ReadTimer(r, "Helmet", e.Helmet);
        ReadTimer(r, "WalkieTalkie", e.WalkieTalkie);
        ReadTimer(r, "Rope", e.Rope);
        ReadTimer(r, "Safe", e.Safe);
    });
    root.Object("Production", [&](JsonObjectReader& r) {
        ProductionSync& p = document.Production;
        ReadActive(r, "DieselGenerator", p.DieselGenerator);
        ReadActive(r, "OxygenCylinders", p.OxygenCylinders);
        ReadActive(r, "AdditionalMine", p.AdditionalMine);
        ReadActive(r, "Seismograph", p.Seismograph);
    });
    root.Object("Pickaxe", [&](JsonObjectReader& r) { r.Read("Level", document.Pickaxe.Level); });
    root.Object("Boost", [&](JsonObjectReader& r) {
        r.Read("TapCounter", document.Boost.TapCounter);
        r.Read("TimerBonus", document.Boost.TimerBonus);
    });
    // Array passes on raw elements, so this does by hand what Object does for a nested member:
    // build a reader, hand down the unknown-field setting and finish it. [{"Level":3},{}] gives
    // two miners, with levels 3 and 0.
    root.Array("Miners", [&](const json& element, const std::string& path) {
        JsonObjectReader r(element, path, root.Unknown());
        // The reference stays valid because nothing else is appended while this element is read.
        MinerSync& miner = document.Miners.emplace_back();
        r.Read("Level", miner.Level);
        r.Finish();
    });
    root.Object("CurrentQuest", [&](JsonObjectReader& r) {
        CurrentQuestSync& q = document.CurrentQuest;
        r.Read("Done", q.Done);
        // The bound is exclusive: 7 is the last condition accepted and 8 fails. For the reward
        // below, 2 is the last.
        r.ReadEnum("Condition", q.Condition, kQuestConditionCount);
        r.Read("NeedDone", q.NeedDone);
        r.Read("ConditionMinerId", q.ConditionMinerId);
        r.ReadEnum("Reward", q.Reward, kQuestRewardCount);
        r.Read("RewardCount", q.RewardCount);
        r.Read("RewardMinerId", q.RewardMinerId);
    });
    root.Object("Bonuses", [&](JsonObjectReader& r) {
        BonusesSync& b = document.Bonuses;
        ReadCompleted(r, "Brodwick", b.Brodwick);
        ReadCompleted(r, "Felloway", b.Felloway);
        ReadCompleted(r, "Tembrake", b.Tembrake);
        ReadCompleted(r, "Discord", b.Discord);
    });
    root.Object("Tutorial", [&](JsonObjectReader& r) {
        TutorialSync& t = document.Tutorial;
        r.Read("MinersBtn", t.MinersBtn);
        r.Read("ToolsBtn", t.ToolsBtn);
        r.Read("QuestBtn", t.QuestBtn);
        r.Read("ShopBtn", t.ShopBtn);
        r.Read("GemBar", t.GemBar);
        r.Read("BonusesBtn", t.BonusesBtn);
        r.Read("StatisticBtn", t.StatisticBtn);
    });
    // ReadStatistic also reads leaderboard rows, so a change there affects both.
    root.Object("Statistic", [&](JsonObjectReader& r) { ReadStatistic(r, document.Statistic); });
}

}  // namespace

// LeaderboardKeyOf looks up these two names in stored documents, and the big-number sort paths end
// in them. nlohmann::json keeps object keys sorted, so "Exponent" comes first in the text despite
// the order here.
json EncodeBigDouble(const BigDoubleStruct& value) {
    return {{"Mantissa", value.Mantissa}, {"Exponent", value.Exponent}};
}

// The keys must equal what StatisticName returns, because ranking finds a statistic in the
// document by that name. Counters have to stay JSON integers, as LeaderboardKeyOf takes any other
// kind as 0.
json EncodeStatistic(const StatisticSync& s) {
    return {
        {"TotalMinedGold", EncodeBigDouble(s.TotalMinedGold)},
        {"Taps", s.Taps},
        {"MaxMinedPerSecond", EncodeBigDouble(s.MaxMinedPerSecond)},
        {"MaxMinedPerTap", EncodeBigDouble(s.MaxMinedPerTap)},
        {"CatchGolds", s.CatchGolds},
        {"CompletedQuests", s.CompletedQuests},
        {"ActivatedBoosts", s.ActivatedBoosts},
        {"ActivatedEquipments", s.ActivatedEquipments},
        {"ActivatedTimerBonus", s.ActivatedTimerBonus},
        {"PlayTime", s.PlayTime},
    };
}

// Does not call Finish; the Object call around it does so once this returns.
void ReadStatistic(JsonObjectReader& r, StatisticSync& s) {
    r.Read("TotalMinedGold", s.TotalMinedGold);
    r.Read("Taps", s.Taps);
    r.Read("MaxMinedPerSecond", s.MaxMinedPerSecond);
    r.Read("MaxMinedPerTap", s.MaxMinedPerTap);
    r.Read("CatchGolds", s.CatchGolds);
    r.Read("CompletedQuests", s.CompletedQuests);
    r.Read("ActivatedBoosts", s.ActivatedBoosts);
    r.Read("ActivatedEquipments", s.ActivatedEquipments);
    r.Read("ActivatedTimerBonus", s.ActivatedTimerBonus);
    r.Read("PlayTime", s.PlayTime);
}

// Decoding the output gives back an equal document if the strings hold no U+0000 and
// FormatTimestamp's text reads back as the same time. A new field needs a line here and one in
// ReadDocument or its helpers.
json EncodePlayerDocument(const PlayerDocument& d) {
    const CurrentQuestSync& q = d.CurrentQuest;
    const EquipmentSync& e = d.Equipment;
    const ProductionSync& p = d.Production;
    const BonusesSync& b = d.Bonuses;
    const TutorialSync& t = d.Tutorial;
    return {
        {"System", EncodeSystem(d.System)},
        {"Game",
         {{"LocalTime", d.Game.LocalTime},
          {"Gold", EncodeString(d.Game.Gold)},
          {"Gem", d.Game.Gem}}},
        {"Resources", {{"Gold", EncodeBigDouble(d.Resources.Gold)}, {"Gem", d.Resources.Gem}}},
        {"Equipment",
         {{"Gloves", EncodeTimer(e.Gloves)},
          {"Respirator", EncodeTimer(e.Respirator)},
          {"Helmet", EncodeTimer(e.Helmet)},
          {"WalkieTalkie", EncodeTimer(e.WalkieTalkie)},
          {"Rope", EncodeTimer(e.Rope)},
          {"Safe", EncodeTimer(e.Safe)}}},
        {"Production",
         {{"DieselGenerator", EncodeActive(p.DieselGenerator)},
          {"OxygenCylinders", EncodeActive(p.OxygenCylinders)},
          {"AdditionalMine", EncodeActive(p.AdditionalMine)},
          {"Seismograph", EncodeActive(p.Seismograph)}}},
        {"Pickaxe", {{"Level", d.Pickaxe.Level}}},
        {"Boost", {{"TapCounter", d.Boost.TapCounter}, {"TimerBonus", d.Boost.TimerBonus}}},
        {"Miners", EncodeMiners(d.Miners)},
        {"CurrentQuest",
         {{"Done", EncodeBigDouble(q.Done)},
          {"Condition", q.Condition},
          {"NeedDone", EncodeBigDouble(q.NeedDone)},
          {"ConditionMinerId", q.ConditionMinerId},
          {"Reward", q.Reward},
          {"RewardCount", EncodeBigDouble(q.RewardCount)},
          {"RewardMinerId", q.RewardMinerId}}},
        {"Bonuses",
         {{"Brodwick", EncodeCompleted(b.Brodwick)},
          {"Felloway", EncodeCompleted(b.Felloway)},
          {"Tembrake", EncodeCompleted(b.Tembrake)},
          {"Discord", EncodeCompleted(b.Discord)}}},
        {"Tutorial",
         {{"MinersBtn", t.MinersBtn},
          {"ToolsBtn", t.ToolsBtn},
          {"QuestBtn", t.QuestBtn},
          {"ShopBtn", t.ShopBtn},
          {"GemBar", t.GemBar},
          {"BonusesBtn", t.BonusesBtn},
          {"StatisticBtn", t.StatisticBtn}}},
        {"Statistic", EncodeStatistic(d.Statistic)},
    };
}

// Gives either a complete document or an error, never a half-filled one. The root path is empty,
// so failure paths begin at the section, as in "/Statistic/Taps".
Result<PlayerDocument> DecodePlayerDocument(const json& value, UnknownFields unknown) {
    return CatchDecodeFailure<PlayerDocument>([&]() -> Result<PlayerDocument> {
        PlayerDocument document;
        JsonObjectReader root(value, "", unknown);
        ReadDocument(root, document);
        // Object and the miners' loop finish only their own readers, so the top level needs this
        // call. Before ReadDocument no name would be known yet, and the rejecting mode would
        // refuse every section.
        root.Finish();
        return document;
    });
}

}  // namespace deepvein::protocol
