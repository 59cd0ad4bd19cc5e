/*
 * Turns a player document into nlohmann JSON and back by walking the field tables, so encoder and
 * decoder agree on names and types. Encoding recurses through EncodeSection and EncodeField until
 * it reaches leaf values; decoding hands each table entry to a FieldReader, which pulls the value
 * from a JsonObjectReader. DecodePlayerDocument gives a whole document or an error, while
 * DecodeReadableSections reads section by section and keeps what it can.
 */
#include "protocol/PlayerDocumentJson.h"

#include <cassert>
#include <type_traits>

#include "protocol/PlayerDocumentFields.h"
#include "protocol/PlayerDocumentRanges.h"

namespace deepvein::protocol {

namespace {

using nlohmann::json;

// Without U+0000, which the server's schema refuses: what the game writes always passes.
json EncodeString(const OptionalString& value) {
    if (!value) {
        return nullptr;
    }
    // The usual string has no U+0000 and is copied once, without the erase pass below.
    if (value->find('\0') == std::string::npos) {
        return *value;
    }
    std::string kept = *value;
    // "a", U+0000, "b" becomes "ab"; a string of nothing but U+0000 becomes empty, not null,
    // because it was set.
    std::erase(kept, '\0');
    return kept;
}

// Declared ahead because EncodeField and EncodeSection call each other for nested sections.
template <class Section>
json EncodeSection(const Section& section);

template <class T>
json EncodeField(const T& member) {
    if constexpr (HasFieldTable<T>) {
        return EncodeSection(member);
    } else if constexpr (std::is_same_v<T, std::vector<MinerSync>>) {
        // Starting from an explicit array makes an empty list encode as [] instead of null.
        json list = json::array();
        for (const MinerSync& miner : member) {
            list.push_back(EncodeSection(miner));
        }
        return list;
    } else if constexpr (std::is_same_v<T, OptionalString>) {
        return EncodeString(member);
    } else if constexpr (std::is_same_v<T, Timestamp>) {
        return FormatTimestamp(member);
    } else {
        return member;
    }
}

template <class Section>
json EncodeSection(const Section& section) {
    json object = json::object();
    VisitFields(section, [&object](std::string_view name, const auto& member, FieldBounds) {
        // nlohmann's default object sorts its keys, so the table's order does not show in the
        // encoded text.
        object[std::string(name)] = EncodeField(member);
    });
    return object;
}

// Reads one section's fields by the table; enumerations are refused outside their values.
struct FieldReader {
    JsonObjectReader& reader;

    template <class T>
    void operator()(std::string_view name, T& member, FieldBounds bounds) const {
        if constexpr (HasFieldTable<T>) {
            reader.Object(name, [&member](JsonObjectReader& nested) {
                VisitFields(member, FieldReader{nested});
            });
        } else if constexpr (std::is_same_v<T, std::vector<MinerSync>>) {
            reader.Array(name, [&](const json& element, const std::string& path) {
                // The element's reader is built by hand, so it must be given the parent's
                // unknown-field policy and finished here as well.
                JsonObjectReader item(element, path, reader.Unknown());
                // The list grows by one miner per element; its length is not compared with the
                // number of miner kinds.
                VisitFields(member.emplace_back(), FieldReader{item});
                item.Finish();
            });
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            if (bounds.Enumeration) {
                // ReadEnum takes a count while the bounds hold the last value: a Max of 7 gives 8,
                // so 0..7 are accepted.
                reader.ReadEnum(name, member, static_cast<std::int32_t>(bounds.Max + 1));
            } else {
                reader.Read(name, member);
            }
        } else {
            reader.Read(name, member);
        }
    }
};

}  // namespace

json EncodeBigDouble(const BigDoubleStruct& value) {
    return EncodeSection(value);
}

json EncodeStatistic(const StatisticSync& statistic) {
    return EncodeSection(statistic);
}

// Finishing the reader is left to the caller, who may have further fields to read from the same
// object.
void ReadStatistic(JsonObjectReader& reader, StatisticSync& statistic) {
    VisitFields(statistic, FieldReader{reader});
}

json EncodePlayerDocument(const PlayerDocument& document) {
    // The game builds what it sends from values it can play; anything else is a bug to find in
    // tests, not a save for the server to refuse.
    assert(CheckPlayerDocumentRanges(document).Ok());
    return EncodeSection(document);
}

Result<PlayerDocument> DecodePlayerDocument(const json& value, UnknownFields unknown) {
    return CatchDecodeFailure<PlayerDocument>([&]() -> Result<PlayerDocument> {
        PlayerDocument document;
        JsonObjectReader root(value, "", unknown);
        VisitFields(document, FieldReader{root});
        // Must come after the visit, when all the table's fields have been asked for and what
        // remains is unknown.
        root.Finish();
        return document;
    });
}

// Wraps each section's decoding separately, so one failure adds an entry to Unreadable and the
// visit goes on to the next section.
ReadableSections DecodeReadableSections(const json& value) {
    ReadableSections readable;
    if (!value.is_object()) {
        readable.Unreadable.push_back(
            {"", std::string("expected an object, got ") + value.type_name()});
        return readable;
    }
    VisitFields(readable.Document, [&](std::string_view name, auto& section, FieldBounds bounds) {
        const Validation decoded = CatchDecodeFailure<Valid>([&]() -> Validation {
            // Read into a fresh value, so a section failing half-way leaves no half of itself.
            std::remove_reference_t<decltype(section)> fresh{};
            JsonObjectReader root(value, "", UnknownFields::Ignore);
            FieldReader{root}(name, fresh, bounds);
            section = std::move(fresh);
            return Valid{};
        });
        if (!decoded) {
            readable.Unreadable.push_back(decoded.Error());
        }
    });
    // A ban is kept even where the rest of its section cannot be read.
    const auto ban = value.find("System");
    // Runs after the visit, since a section that decodes is assigned whole over the document's.
    // The type checks matter because System itself may be what failed; a flag that is not a
    // boolean true changes nothing.
    if (ban != value.end() && ban->is_object()) {
        const auto flag = ban->find("Ban");
        if (flag != ban->end() && flag->is_boolean() && flag->get<bool>()) {
            readable.Document.System.Ban = true;
        }
    }
    return readable;
}

}  // namespace deepvein::protocol
