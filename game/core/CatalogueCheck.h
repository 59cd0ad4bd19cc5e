#pragma once

// What a catalogue file under assets/data must hold for the game to run on it. The files are
// edited by hand; a count of 0, a negative price or an empty list would only fail later, as a
// crash on the first tap or a wrong amount. Each catalogue has a Check(const Record&,
// CatalogueCheck&) beside its record; LoadCatalogue reads a file and runs it, and a refused file
// throws engine::AssetError naming the file and the field ("data/ore.json: TextCount is 0, at
// least 1 needed"). Every field must be in the file: the records carry no numbers of their own,
// so a missing one is refused too ("data/ore.json: TextCount is missing"), never filled in. The
// start-up logs that and stops, as for a file that is not JSON.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/TextAssets.h"

namespace deepvein {

class CatalogueCheck {
public:
    explicit CatalogueCheck(std::string file) : _file(std::move(file)) {}

    // The checks of a nested record or a list's item: "MultiplierBar.", "Miners[2]."
    CatalogueCheck Member(std::string_view name) const;
    CatalogueCheck Item(std::string_view list, std::size_t index) const;

    void AtLeast(std::string_view field, double value, double least) const;
    void Positive(std::string_view field, double value) const;
    void NotEmpty(std::string_view field, const std::string& value) const;
    void NotEmpty(std::string_view field, std::size_t size) const;
    void Colour(std::string_view field, const std::string& value) const;
    // Two bounds, the first not above the second (`strict`: below it).
    template <class T>
    void Bounds(std::string_view field, const std::vector<T>& bounds, bool strict) const {
        if (bounds.size() != 2) {
            Refuse(field, "needs two bounds, has " + std::to_string(bounds.size()));
        }
        if (strict ? !(bounds[0] < bounds[1]) : bounds[1] < bounds[0]) {
            Refuse(field, strict ? "needs a lower bound below the upper one"
                                 : "needs a lower bound not above the upper one");
        }
    }
    [[noreturn]] void Refuse(std::string_view field, const std::string& why) const;

private:
    CatalogueCheck(std::string file, std::string prefix)
        : _file(std::move(file)), _prefix(std::move(prefix)) {}

    std::string _file;
    std::string _prefix;
};

// `text` read as the catalogue `file` and checked; throws engine::AssetError naming the file.
template <class Record>
Record ReadCatalogue(std::string_view file, std::string_view text) {
    Record record{};
    try {
        // Every number of the game lives in the file: none may fall back on a C++ default.
        record = engine::ReadJsonRecord<Record>(text, engine::JsonAbsent::Refuse);
    } catch (const engine::AssetError& error) {
        throw engine::AssetError(std::string(file) + ": " + error.what());
    }
    Check(record, CatalogueCheck(std::string(file)));  // found beside the record
    return record;
}

template <class Record>
Record LoadCatalogue(const engine::TextAssets& assets, std::string_view file) {
    return ReadCatalogue<Record>(file, assets.Load(file));
}

}  // namespace deepvein
