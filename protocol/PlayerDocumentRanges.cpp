/*
 * Holds a document to the bounds in its field tables, either by reporting the first value outside
 * them or by moving values back inside. RangeChecker walks the document read-only and records one
 * failure; Clamper walks it in place and raises a flag when it changes something. Clamper reuses
 * RangeChecker to judge big numbers, so both apply the same rule to them.
 */
#include "protocol/PlayerDocumentRanges.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "protocol/JsonReader.h"
#include "protocol/PlayerDocumentFields.h"

namespace deepvein::protocol {
namespace {

// Where the checker stands, spelled out as a path only when a field fails.
struct Where {
    // Links to the enclosing level, which lives in a caller's stack frame, so a Where must not
    // outlive the visit that made it.
    const Where* parent = nullptr;
    std::string_view key;
    // Set for list elements, in which case key is left empty and unused.
    std::optional<std::size_t> index;

    // The document itself is the root, "".
    std::string Path() const {
        if (parent == nullptr) {
            return {};
        }
        // Recurses to the root first, so the parts join from the outside in: Statistic, then
        // TotalMinedGold, then Mantissa.
        return index ? JoinPath(parent->Path(), *index) : JoinPath(parent->Path(), key);
    }
};

// Expects a value already known to be out of bounds: once the enumeration and lower-bound cases
// are ruled out, it must be above Max.
std::string OutOfBounds(std::int64_t value, FieldBounds bounds) {
    const std::string text = std::to_string(value);
    if (bounds.Enumeration) {
        return "enumeration value " + text + " is not within 0.." + std::to_string(bounds.Max);
    }
    if (value < bounds.Min) {
        return bounds.Min == 0 ? "must not be negative, got " + text
                               : "below " + std::to_string(bounds.Min) + ", got " + text;
    }
    // The exponent is recognised by its upper bound, one below the 64-bit maximum, as no field
    // name is passed in.
    return bounds.Max == kFiniteExponent.Max
               ? "the largest exponent stands for infinity"
               : "above " + std::to_string(bounds.Max) + ", got " + text;
}

class RangeChecker {
public:
    RangeChecker(const Where& where, std::optional<ProtocolError>& failure)
        : _where(where), _failure(failure) {}

    template <class T>
    void operator()(std::string_view name, const T& member, FieldBounds bounds) const {
        // A table visit cannot be stopped midway, so later fields return at once and the first
        // failure is the one kept.
        if (_failure) {
            return;
        }
        const Where here{&_where, name, std::nullopt};
        if constexpr (HasFieldTable<T>) {
            VisitFields(member, RangeChecker(here, _failure));
        } else if constexpr (std::is_same_v<T, std::vector<MinerSync>>) {
            for (std::size_t i = 0; i < member.size() && !_failure; ++i) {
                const Where item{&here, {}, i};
                VisitFields(member[i], RangeChecker(item, _failure));
            }
        } else if constexpr (std::is_same_v<T, double>) {
            // Tested before the sign because NaN compares false with everything and would pass the
            // next test.
            if (!std::isfinite(member)) {
                _failure = ProtocolError{here.Path(), "number is not finite"};
            } else if (member < static_cast<double>(bounds.Min)) {
                _failure = ProtocolError{here.Path(),
                                         "must not be negative, got " + std::to_string(member)};
            }
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            // Widening to 64 bits lets one comparison serve both integer widths. Booleans, strings
            // and timestamps match no branch and pass unchecked.
            const auto value = static_cast<std::int64_t>(member);
            if (value < bounds.Min || value > bounds.Max) {
                _failure = ProtocolError{here.Path(), OutOfBounds(value, bounds)};
            }
        }
    }

private:
    const Where& _where;
    std::optional<ProtocolError>& _failure;
};

struct Clamper {
    // Shared by reference with nested visits, so a change at any depth reaches
    // ClampPlayerDocument.
    bool& changed;

    template <class T>
    void operator()(std::string_view, T& member, FieldBounds bounds) const {
        if constexpr (std::is_same_v<T, BigDoubleStruct>) {
            // Checked whole: a big number is zero or a real amount, never half of one.
            std::optional<ProtocolError> failure;
            // The failure's path is not used, so an empty root will do; the temporary lives until
            // this call ends, as long as the checker refers to it.
            VisitFields(member, RangeChecker(Where{}, failure));
            if (failure) {
                // Clamping the parts separately would turn mantissa -2, exponent 5 into mantissa 0
                // with exponent 5 left behind.
                member = BigDoubleStruct{};
                changed = true;
            }
        } else if constexpr (HasFieldTable<T>) {
            VisitFields(member, *this);
        } else if constexpr (std::is_same_v<T, std::vector<MinerSync>>) {
            for (MinerSync& miner : member) {
                VisitFields(miner, *this);
            }
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            // Bounds are 64-bit; every 32-bit field's bounds lie within its own range.
            const auto value = static_cast<std::int64_t>(member);
            // A level of -3 becomes 0, and a quest condition of 9 becomes 7, the last enumeration
            // value.
            const auto kept = std::clamp(value, bounds.Min, bounds.Max);
            if (kept != value) {
                member = static_cast<T>(kept);
                changed = true;
            }
        }
    }
};

}  // namespace

Validation CheckPlayerDocumentRanges(const PlayerDocument& document) {
    std::optional<ProtocolError> failure;
    const Where root{};
    VisitFields(document, RangeChecker(root, failure));
    if (failure) {
        return *failure;
    }
    return Valid{};
}

bool ClampPlayerDocument(PlayerDocument& document) {
    bool changed = false;
    VisitFields(document, Clamper{changed});
    return changed;
}

}  // namespace deepvein::protocol
