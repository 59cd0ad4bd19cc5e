/*
 * Grows a dotted field path as a check walks down nested records, and throws at the first broken
 * rule, so one run reports one fault. Member and Item return new checks with a longer prefix and
 * leave the caller's unchanged; every failing test ends in Refuse.
 */
#include "game/core/CatalogueCheck.h"

#include <fmt/format.h>

#include "engine/core/Color.h"

namespace deepvein {

CatalogueCheck CatalogueCheck::Member(std::string_view name) const {
    return CatalogueCheck(_file, _prefix + std::string(name) + ".");
}

// The closing dot lets Refuse append the field directly: prefix "A.", list "Miners", index 2 give
// "A.Miners[2].".
CatalogueCheck CatalogueCheck::Item(std::string_view list, std::size_t index) const {
    return CatalogueCheck(_file, fmt::format("{}{}[{}].", _prefix, list, index));
}

void CatalogueCheck::AtLeast(std::string_view field, double value, double least) const {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(value >= least)) {
        Refuse(field, fmt::format("is {}, at least {} needed", value, least));
    }
}

void CatalogueCheck::Positive(std::string_view field, double value) const {
    if (!(value > 0.0)) {
        Refuse(field, fmt::format("is {}, more than 0 needed", value));
    }
}

void CatalogueCheck::NotEmpty(std::string_view field, const std::string& value) const {
    if (value.empty()) {
        Refuse(field, "is empty");
    }
}

void CatalogueCheck::NotEmpty(std::string_view field, std::size_t size) const {
    if (size == 0) {
        Refuse(field, "is an empty list");
    }
}

void CatalogueCheck::Colour(std::string_view field, const std::string& value) const {
    if (!engine::Color::FromHex(value)) {
        Refuse(field, "\"" + value + "\" is not a colour such as #FFD970");
    }
}

void CatalogueCheck::Refuse(std::string_view field, const std::string& why) const {
    throw engine::AssetError(fmt::format("{}: {}{} {}", _file, _prefix, field, why));
}

}  // namespace deepvein
