/*
 * Reads document text straight into the structs by recursive descent. Scanner holds the cursor and
 * the JSON grammar; the functions after it supply key tables and callbacks that pick the target
 * field by a key's position in its table. Control runs from ScanPlainPlayerDocument through
 * ScanDocument to the section readers and back to Scanner for each value. They share one cursor
 * and one document, and a failed read may leave both partly changed, so false has to travel all
 * the way up, where the half-filled document is dropped.
 */
#include "protocol/PlayerDocumentSchemaScan.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "protocol/PlayerDocumentSchema.h"

namespace deepvein::protocol {
namespace {

// Reads JSON text by the schema. Every reader returns false for "not sure", after which the
// whole scan gives up: no reader ever has to explain itself.
class Scanner {
public:
    // Keeps only pointers into the text, so the caller's buffer must outlive the scanner.
    explicit Scanner(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    // Whitespace after the closing brace is fine, but other trailing bytes, as in "{} x", leave
    // the cursor short of the end.
    bool AtEnd() {
        SkipSpace();
        return _at == _end;
    }

    // The members of one object, each handed to `member(key)` in the order written. `names`
    // lists the keys the schema knows; an unknown or repeated key gives up.
    template <std::size_t N, class MemberFn>
    bool Object(const std::array<std::string_view, N>& names, MemberFn&& member) {
        // `seen` has one bit for each name, and shifting a 32-bit value by 32 or more is
        // undefined.
        static_assert(N <= 32);
        if (!Take('{')) {
            return false;
        }
        // The empty object is settled before the loop, which demands a key each time round; that
        // is also why a trailing comma, as in {"Level":1,}, fails.
        if (Take('}')) {
            return true;
        }
        std::uint32_t seen = 0;
        do {
            std::string_view key;
            if (!PlainString(key) || !Take(':')) {
                return false;
            }
            // The position found here is what the callback receives, so the order of a table and
            // the cases that use it must change together.
            std::size_t index = 0;
            while (index < N && names[index] != key) {
                ++index;
            }
            // The bound is tested first, so an unknown key never reaches the shift or the
            // callback. With "Level" at position 0, its first appearance sets `seen` to 1; a
            // second finds 1 & 1 set and gives up.
            if (index == N || (seen & (1u << index)) != 0) {
                return false;
            }
            seen |= 1u << index;
            // The callback must consume exactly one value, leaving the cursor just past it, ready
            // for the comma or the closing brace.
            if (!member(index)) {
                return false;
            }
        } while (Take(','));
        return Take('}');
    }

    // Calls `element` once for each entry, in order; the callback reads the value and stores it
    // itself. As with objects, "[]" is settled first and a trailing comma fails.
    template <class ElementFn>
    bool Array(ElementFn&& element) {
        if (!Take('[')) {
            return false;
        }
        if (Take(']')) {
            return true;
        }
        do {
            if (!element()) {
                return false;
            }
        } while (Take(','));
        return Take(']');
    }

    // The two words can be tried in turn because Word leaves the cursor in place on a mismatch.
    bool Bool(bool& target) {
        SkipSpace();
        if (Word("true")) {
            target = true;
            return true;
        }
        if (Word("false")) {
            target = false;
            return true;
        }
        return false;
    }

    // Keeps null and "" apart: null empties the optional, while "" sets it to an empty string. The
    // text is copied, since PlainString only gives a view into the input.
    bool OptionalString(std::optional<std::string>& target) {
        SkipSpace();
        if (Word("null")) {
            target = std::nullopt;
            return true;
        }
        std::string_view text;
        if (!PlainString(text)) {
            return false;
        }
        target = std::string(text);
        return true;
    }

    // Needs a quoted string, so null gives up here; ParseTimestamp decides whether the text is a
    // time.
    bool Timestamp(protocol::Timestamp& target) {
        std::string_view text;
        if (!PlainString(text)) {
            return false;
        }
        const auto timestamp = ParseTimestamp(text);
        if (!timestamp) {
            return false;
        }
        target = *timestamp;
        return true;
    }

    // Takes up to 18 digits. Longer values that would still fit, such as 9223372036854775807 with
    // its 19 digits, are given up too.
    bool Int64(std::int64_t& target) { return Integer(target); }

    // Reads into 64 bits first, so 2147483648 is seen to be out of range instead of wrapping to a
    // negative number.
    bool Int32(std::int32_t& target) {
        std::int64_t number = 0;
        if (!Integer(number) || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        target = static_cast<std::int32_t>(number);
        return true;
    }

    // `count` is exclusive: with a count of 5, the values 0 to 4 pass and 5 gives up. The target
    // changes only on success.
    bool Enum(std::int32_t& target, std::int32_t count) {
        std::int32_t value = 0;
        if (!Int32(value) || value < 0 || value >= count) {
            return false;
        }
        target = value;
        return true;
    }

    // Any finite number; a whole one is read as an integer first, as the parser does.
    bool Double(double& target) {
        // Whitespace goes before `start` is taken, because from_chars does not skip it and the
        // number is read again from there.
        SkipSpace();
        const char* start = _at;
        std::int64_t whole = 0;
        if (Integer(whole)) {
            target = static_cast<double>(whole);
            return true;
        }
        // Not a short integer: a fraction or an exponent form, or nothing to be sure of.
        _at = start;
        // The shape is checked by hand because from_chars is looser than JSON: it would also take
        // "1." or "inf".
        if (_at != _end && *_at == '-') {
            ++_at;
        }
        // A fraction or exponent must follow the whole part, so a whole number too long for
        // Integer stops here.
        if (!Digits(true) || _at == _end || (*_at != '.' && *_at != 'e' && *_at != 'E')) {
            return false;
        }
        if (*_at == '.') {
            ++_at;
            if (!Digits(false)) {
                return false;
            }
        }
        // For 2.5e3 the whole part takes 2, the fraction 5 and the exponent 3, and from_chars then
        // turns the full span into 2500.
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            ++_at;
            if (_at != _end && (*_at == '+' || *_at == '-')) {
                ++_at;
            }
            if (!Digits(false)) {
                return false;
            }
        }
        // The conversion must end exactly where the hand check did. A number beyond the range of
        // double, such as 1e999, comes back as an error and gives up.
        double value = 0.0;
        const auto [end, error] = std::from_chars(start, _at, value);
        if (error != std::errc() || end != _at || !std::isfinite(value)) {
            return false;
        }
        target = value;
        return true;
    }

    // {"Mantissa":1.5,"Exponent":3} stores 1.5 and 3. Either key may come first, and an absent one
    // leaves its part of the target as it was.
    bool Big(BigDoubleStruct& target) {
        static constexpr std::array<std::string_view, 2> kNames{"Mantissa", "Exponent"};
        return Object(kNames, [&](std::size_t field) {
            return field == 0 ? Double(target.Mantissa) : Int64(target.Exponent);
        });
    }

private:
    // These four characters are the only whitespace JSON allows.
    void SkipSpace() {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) {
            ++_at;
        }
    }

    // A mismatch skips whitespace but consumes nothing else, so a caller can test for '}' and,
    // failing that, go on to read a key.
    bool Take(char c) {
        SkipSpace();
        if (_at == _end || *_at != c) {
            return false;
        }
        ++_at;
        return true;
    }

    // Compares at the cursor without skipping whitespace, so callers do that first. What follows
    // the word is not looked at: "truex" passes here and fails at the next Take.
    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(_end - _at) < word.size() ||
            std::string_view(_at, word.size()) != word) {
            return false;
        }
        _at += word.size();
        return true;
    }

    // A string of printable ASCII without escapes, as it stands in the text.
    bool PlainString(std::string_view& text) {
        // The view covers the bytes between the quotes and points into the input. With no escapes
        // allowed, those bytes are already the string's value.
        if (!Take('"')) {
            return false;
        }
        const char* start = _at;
        while (_at != _end && *_at != '"') {
            const auto c = static_cast<unsigned char>(*_at);
            // Refusing control characters and backslashes also rules out U+0000, raw or escaped,
            // so this path needs no separate search for it.
            if (c < 0x20 || c > 0x7e || c == '\\') {
                return false;
            }
            ++_at;
        }
        // The text ran out before a closing quote.
        if (_at == _end) {
            return false;
        }
        text = std::string_view(start, static_cast<std::size_t>(_at - start));
        ++_at;
        return true;
    }

    // "0" or digits not starting with 0 (`leading`), else at least one digit.
    bool Digits(bool leading) {
        const char* start = _at;
        while (_at != _end && *_at >= '0' && *_at <= '9') {
            ++_at;
        }
        if (_at == start) {
            return false;
        }
        // With `leading` set, "0" and "10" pass and "07" fails. Without it "05" passes, as the
        // fraction in 1.05 needs.
        return !leading || *start != '0' || _at - start == 1;
    }

    // An integer token of at most 18 digits, so it fits whatever its sign; not the whole part
    // of a fraction or an exponent form.
    bool Integer(std::int64_t& target) {
        // The cursor may have moved even when this fails, which is why Double goes back to its
        // start before trying again.
        SkipSpace();
        const bool negative = _at != _end && *_at == '-';
        if (negative) {
            ++_at;
        }
        // The largest value accepted is 999999999999999999, well below the 64-bit limit of about
        // 9.22e18, so neither the loop nor the negation can overflow. A lone "-" fails for want of
        // a digit.
        const char* digits = _at;
        if (!Digits(true) || _at - digits > 18) {
            return false;
        }
        // Without this, 12.5 would be taken as 12 with ".5" left over; refusing it lets Double
        // read the whole number.
        if (_at != _end && (*_at == '.' || *_at == 'e' || *_at == 'E')) {
            return false;
        }
        std::int64_t value = 0;
        // For 407 the value goes 4, 40, 407.
        for (const char* d = digits; d != _at; ++d) {
            value = value * 10 + (*d - '0');
        }
        target = negative ? -value : value;
        return true;
    }

    // The next unread byte and one past the last. Each step forward follows a check against
    // `_end`, so the cursor never passes it.
    const char* _at = nullptr;
    const char* _end = nullptr;
};

// Absent keys leave their fields untouched, here and in the other sections.
bool ScanSystem(Scanner& s, SystemSync& system) {
    static constexpr std::array<std::string_view, 9> kNames{
        "InstallerName", "Version",    "Identifier",   "Ban",      "Email",
        "AuthUID",       "PlayerName", "LastGameTime", "LocalTime"};
    return s.Object(kNames, [&](std::size_t field) {
        switch (field) {
            case 0:
                return s.OptionalString(system.InstallerName);
            case 1:
                return s.OptionalString(system.Version);
            case 2:
                return s.OptionalString(system.Identifier);
            case 3:
                return s.Bool(system.Ban);
            case 4:
                return s.OptionalString(system.Email);
            case 5:
                return s.OptionalString(system.AuthUID);
            case 6:
                return s.OptionalString(system.PlayerName);
            case 7:
                return s.Timestamp(system.LastGameTime);
            // Object passes only positions 0 to 8, so this is always "LocalTime".
            default:
                return s.Int64(system.LocalTime);
        }
    });
}

// The table has one name, so the position can only be 0 and the callback ignores it.
bool ScanTimer(Scanner& s, TimerStruct& timer) {
    static constexpr std::array<std::string_view, 1> kNames{"Timer"};
    return s.Object(kNames, [&](std::size_t) { return s.Int64(timer.Timer); });
}

bool ScanActive(Scanner& s, ActiveStruct& active) {
    static constexpr std::array<std::string_view, 1> kNames{"IsActive"};
    return s.Object(kNames, [&](std::size_t) { return s.Bool(active.IsActive); });
}

bool ScanCompleted(Scanner& s, CompletedStruct& completed) {
    static constexpr std::array<std::string_view, 1> kNames{"Done"};
    return s.Object(kNames, [&](std::size_t) { return s.Bool(completed.Done); });
}

bool ScanStatistic(Scanner& s, StatisticSync& t) {
    // Positions run along the rows, not down the columns: 1 is "Taps" and 2 is
    // "MaxMinedPerSecond". Positions 0, 2 and 3 are big numbers, the rest plain integers.
    static constexpr std::array<std::string_view, 10> kNames{
        "TotalMinedGold",      "Taps",
        "MaxMinedPerSecond",   "MaxMinedPerTap",
        "CatchGolds",          "CompletedQuests",
        "ActivatedBoosts",     "ActivatedEquipments",
        "ActivatedTimerBonus", "PlayTime"};
    return s.Object(kNames, [&](std::size_t field) {
        switch (field) {
            case 0:
                return s.Big(t.TotalMinedGold);
            case 1:
                return s.Int64(t.Taps);
            case 2:
                return s.Big(t.MaxMinedPerSecond);
            case 3:
                return s.Big(t.MaxMinedPerTap);
            case 4:
                return s.Int64(t.CatchGolds);
            case 5:
                return s.Int64(t.CompletedQuests);
            case 6:
                return s.Int64(t.ActivatedBoosts);
            case 7:
                return s.Int64(t.ActivatedEquipments);
            case 8:
                return s.Int64(t.ActivatedTimerBonus);
            default:
                return s.Int64(t.PlayTime);
        }
    });
}

// Sections may come in any order. Each nested Object call tracks its own keys, so "Level" in the
// pickaxe and in a miner do not count as repeats. The schema fixes the recursion: the deepest
// values sit three levels down, as in document, "Miners", miner, so no depth check is needed.
bool ScanDocument(Scanner& s, PlayerDocument& d) {
    static constexpr std::array<std::string_view, 12> kSections{
        "System", "Game",   "Resources",    "Equipment", "Production", "Pickaxe",
        "Boost",  "Miners", "CurrentQuest", "Bonuses",   "Tutorial",   "Statistic"};
    return s.Object(kSections, [&](std::size_t section) {
        switch (section) {
            case 0:
                return ScanSystem(s, d.System);
            case 1: {
                // "Gold" is a string or null here, but a big number under "Resources".
                static constexpr std::array<std::string_view, 3> kNames{"LocalTime", "Gold", "Gem"};
                return s.Object(kNames, [&](std::size_t field) {
                    return field == 0   ? s.Int64(d.Game.LocalTime)
                           : field == 1 ? s.OptionalString(d.Game.Gold)
                                        : s.Int32(d.Game.Gem);
                });
            }
            case 2: {
                static constexpr std::array<std::string_view, 2> kNames{"Gold", "Gem"};
                return s.Object(kNames, [&](std::size_t field) {
                    return field == 0 ? s.Big(d.Resources.Gold) : s.Int32(d.Resources.Gem);
                });
            }
            case 3: {
                static constexpr std::array<std::string_view, 6> kNames{
                    "Gloves", "Respirator", "Helmet", "WalkieTalkie", "Rope", "Safe"};
                EquipmentSync& e = d.Equipment;
                // Pairs with `kNames` by position: 3 is "WalkieTalkie" in both. Swapping entries
                // in just one of them would store values in the wrong field without any error.
                const std::array<TimerStruct*, 6> timers{&e.Gloves,       &e.Respirator, &e.Helmet,
                                                         &e.WalkieTalkie, &e.Rope,       &e.Safe};
                return s.Object(kNames,
                                [&](std::size_t field) { return ScanTimer(s, *timers[field]); });
            }
            case 4: {
                static constexpr std::array<std::string_view, 4> kNames{
                    "DieselGenerator", "OxygenCylinders", "AdditionalMine", "Seismograph"};
                ProductionSync& p = d.Production;
                const std::array<ActiveStruct*, 4> parts{&p.DieselGenerator, &p.OxygenCylinders,
                                                         &p.AdditionalMine, &p.Seismograph};
                return s.Object(kNames,
                                [&](std::size_t field) { return ScanActive(s, *parts[field]); });
            }
            case 5: {
                static constexpr std::array<std::string_view, 1> kNames{"Level"};
                return s.Object(kNames, [&](std::size_t) { return s.Int32(d.Pickaxe.Level); });
            }
            case 6: {
                static constexpr std::array<std::string_view, 2> kNames{"TapCounter", "TimerBonus"};
                return s.Object(kNames, [&](std::size_t field) {
                    return s.Int32(field == 0 ? d.Boost.TapCounter : d.Boost.TimerBonus);
                });
            }
            case 7: {
                // A repeated "Miners" never gets here, so the list starts empty.
                static constexpr std::array<std::string_view, 1> kNames{"Level"};
                // Each element adds one miner, even {}, which keeps its initial level. The
                // reference is used only until that element is read, since the next emplace_back
                // may move the list.
                return s.Array([&] {
                    MinerSync& miner = d.Miners.emplace_back();
                    return s.Object(kNames, [&](std::size_t) { return s.Int32(miner.Level); });
                });
            }
            case 8: {
                static constexpr std::array<std::string_view, 7> kNames{
                    "Done",   "Condition",   "NeedDone",     "ConditionMinerId",
                    "Reward", "RewardCount", "RewardMinerId"};
                CurrentQuestSync& q = d.CurrentQuest;
                // The two enumerations are checked against their counts; the miner ids are checked
                // only for fitting 32 bits.
                return s.Object(kNames, [&](std::size_t field) {
                    switch (field) {
                        case 0:
                            return s.Big(q.Done);
                        case 1:
                            return s.Enum(q.Condition, kQuestConditionCount);
                        case 2:
                            return s.Big(q.NeedDone);
                        case 3:
                            return s.Int32(q.ConditionMinerId);
                        case 4:
                            return s.Enum(q.Reward, kQuestRewardCount);
                        case 5:
                            return s.Big(q.RewardCount);
                        default:
                            return s.Int32(q.RewardMinerId);
                    }
                });
            }
            case 9: {
                static constexpr std::array<std::string_view, 4> kNames{"Brodwick", "Felloway",
                                                                        "Tembrake", "Discord"};
                BonusesSync& b = d.Bonuses;
                const std::array<CompletedStruct*, 4> bonuses{&b.Brodwick, &b.Felloway, &b.Tembrake,
                                                              &b.Discord};
                return s.Object(
                    kNames, [&](std::size_t field) { return ScanCompleted(s, *bonuses[field]); });
            }
            case 10: {
                static constexpr std::array<std::string_view, 7> kNames{
                    "MinersBtn", "ToolsBtn",   "QuestBtn",    "ShopBtn",
                    "GemBar",    "BonusesBtn", "StatisticBtn"};
                TutorialSync& t = d.Tutorial;
                // All seven values are plain booleans, so the table points at them directly and
                // null gives up.
                const std::array<bool*, 7> flags{&t.MinersBtn,   &t.ToolsBtn, &t.QuestBtn,
                                                 &t.ShopBtn,     &t.GemBar,   &t.BonusesBtn,
                                                 &t.StatisticBtn};
                return s.Object(kNames, [&](std::size_t field) { return s.Bool(*flags[field]); });
            }
            default:
                return ScanStatistic(s, d.Statistic);
        }
    });
}

}  // namespace

std::optional<PlayerDocument> ScanPlainPlayerDocument(std::string_view text) {
    // The same limit as ParsePlayerDocumentText applies, so text refused there for its size is not
    // accepted here.
    if (text.size() > kMaxPlayerDocumentBytes) {
        return std::nullopt;
    }
    Scanner scanner(text);
    PlayerDocument document;
    // The order matters: AtEnd means something only once the document has been read to its closing
    // brace.
    if (!ScanDocument(scanner, document) || !scanner.AtEnd()) {
        return std::nullopt;
    }
    return document;
}

}  // namespace deepvein::protocol
