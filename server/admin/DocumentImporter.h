#pragma once

// The bulk import of player documents from JSON lines, one document per line: each is checked
// against the document schema (on every core), the valid ones are stored a batch per
// transaction, several side by side, and the others are refused with their line numbers, none
// of them stored.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Storage.h"

namespace deepvein::backend {

struct RefusedLine {
    std::size_t Line = 0;  // from 1
    std::string Reason;
};

struct ImportReport {
    std::size_t Imported = 0;
    std::vector<RefusedLine> Refused;  // in line order
    // Set when the store failed and the import stopped. Imported counts what stayed stored
    // (see DocumentImport); running the same lines again stores the rest and refuses those
    // already stored.
    std::optional<std::string> Failure;
};

// Each line is a whole player document whose System.AuthUID names the player (letters, digits,
// '.', '_' and '-', at most 128); its System.Ban bans the player. Every player starts at save
// sequence 1. Refused: lines that fail the schema, players already stored or already on an
// earlier line. Blank lines are skipped.
ImportReport ImportDocumentLines(Storage& storage, std::istream& lines);

}  // namespace deepvein::backend
