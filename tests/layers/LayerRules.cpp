/*
 * Reads the layer rules from Markdown tables and judges single includes by them. Parse cuts the
 * text into tables, picks three of them by their first header cell and turns each row into rules,
 * throwing a runtime_error when a table is missing, doubled or malformed. Check then sends a
 * quoted include to the folder and backend rules and an angled one to the header rules. An empty
 * result means the include is allowed; otherwise the text says why not.
 */
#include "tests/layers/LayerRules.h"

#include <algorithm>
#include <stdexcept>

namespace deepvein::layers {
namespace {

using Row = std::vector<std::string>;

struct Table {
    Row header;
    std::vector<Row> rows;
};

// Returns a view into the given text, so it lives no longer than that text. Removing the carriage
// return lets files with Windows line ends read the same.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The line must start with a bar once trimmed, which ReadTables checks before calling. "| a | b |"
// gives "a" and "b".
Row Cells(std::string_view line) {
    line = Trim(line);
    line.remove_prefix(1);  // the leading '|'
    // The closing bar goes first, or it would add an empty cell at the end.
    if (!line.empty() && line.back() == '|') {
        line.remove_suffix(1);
    }
    Row cells;
    while (true) {
        const std::size_t bar = line.find('|');
        // Without a further bar the position is npos, and substr then takes all that is left as
        // the last cell.
        cells.emplace_back(Trim(line.substr(0, bar)));
        if (bar == std::string_view::npos) {
            return cells;
        }
        line.remove_prefix(bar + 1);
    }
}

// Markdown tables: runs of lines that start with '|', the second one the separator.
std::vector<Table> ReadTables(std::string_view markdown) {
    std::vector<Table> tables;
    bool inTable = false;
    while (!markdown.empty()) {
        const std::size_t end = markdown.find('\n');
        const std::string_view line = Trim(markdown.substr(0, end));
        // A last line without a newline must end the loop here. Adding 1 to npos wraps to 0, which
        // would give the same text again forever.
        markdown = end == std::string_view::npos ? std::string_view() : markdown.substr(end + 1);
        if (line.empty() || line.front() != '|') {
            // Any line without a leading bar closes the table, so the next one with a bar is read
            // as a new header.
            inTable = false;
            continue;
        }
        if (!inTable) {
            tables.push_back({Cells(line), {}});
            inTable = true;
        } else if (line.find_first_not_of("|-: ") != std::string_view::npos) {
            // Lines made only of bars, dashes, colons and spaces are skipped, which drops the
            // separator under the header.
            tables.back().rows.push_back(Cells(line));
        }
    }
    return tables;
}

// Returns a reference into the given vector, which must outlive its use. The header has to match
// exactly, and a second match throws because choosing either table would silently ignore the
// other.
const Table& FindTable(const std::vector<Table>& tables, std::string_view firstColumn) {
    const Table* found = nullptr;
    for (const Table& table : tables) {
        if (!table.header.empty() && table.header.front() == firstColumn) {
            if (found != nullptr) {
                throw std::runtime_error("two tables headed \"" + std::string(firstColumn) + "\"");
            }
            found = &table;
        }
    }
    if (found == nullptr) {
        throw std::runtime_error("no table headed \"" + std::string(firstColumn) + "\"");
    }
    return *found;
}

// The `quoted` names of a cell.
std::vector<std::string> Names(std::string_view cell) {
    std::vector<std::string> names;
    while (true) {
        // Text outside the backquotes is ignored, so a cell may hold commas and remarks between
        // its names.
        const std::size_t open = cell.find('`');
        if (open == std::string_view::npos) {
            return names;
        }
        const std::size_t close = cell.find('`', open + 1);
        if (close == std::string_view::npos) {
            throw std::runtime_error("unclosed ` in \"" + std::string(cell) + "\"");
        }
        names.emplace_back(cell.substr(open + 1, close - open - 1));
        cell.remove_prefix(close + 1);
    }
}

// Each row's first-column names with its second-column names.
template <typename Add>
void ForEachRow(const Table& table, std::string_view what, Add add) {
    for (const Row& row : table.rows) {
        // The second cell must exist but may name nothing, which gives an empty list of targets.
        if (row.size() < 2 || Names(row[0]).empty()) {
            throw std::runtime_error(std::string(what) + " table: a row without a name: " +
                                     (row.empty() ? std::string() : row[0]));
        }
        const std::vector<std::string> targets = Names(row[1]);
        // A first cell with several names makes one rule for each, all with the same targets.
        for (const std::string& name : Names(row[0])) {
            add(name, targets);
        }
    }
}

// Matches whole path parts: engine/ui covers engine/ui/Text.h and itself, but not
// engine/uikit/Text.h. A path shorter than the folder fails the first comparison, so the index
// after it stays in range.
bool IsUnder(std::string_view path, std::string_view folder) {
    return path.substr(0, folder.size()) == folder &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

bool IsUnderAny(std::string_view path, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        if (IsUnder(path, folder)) {
            return true;
        }
    }
    return false;
}

std::string List(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

}  // namespace

LayerRules LayerRules::Parse(std::string_view markdown) {
    const std::vector<Table> tables = ReadTables(markdown);
    LayerRules rules;
    ForEachRow(
        FindTable(tables, "Folder"), "Folder",
        [&](const std::string& folder, const std::vector<std::string>& targets) {
            const bool eachFolder = folder.size() > 2 && folder.substr(folder.size() - 2) == "/*";
            rules._folders.push_back(
                {eachFolder ? folder.substr(0, folder.size() - 2) : folder, targets, eachFolder});
        });
    ForEachRow(FindTable(tables, "Backend folders"), "Backend folders",
               [&](const std::string& name, const std::vector<std::string>& targets) {
                   if (name.size() < 3 || name.substr(name.size() - 2) != "/*") {
                       throw std::runtime_error("a backend folder is written parent/*: " + name);
                   }
                   rules._backends.push_back({name.substr(0, name.size() - 2), targets});
               });
    ForEachRow(FindTable(tables, "Library headers"), "Library headers",
               [&](const std::string& name, const std::vector<std::string>& targets) {
                   // A closing star makes the name a prefix: abc* matches abcdef.h, while abc.h
                   // matches only itself.
                   const bool prefix = name.back() == '*';
                   rules._headers.push_back(
                       {prefix ? name.substr(0, name.size() - 1) : name, !prefix, targets});
               });
    return rules;
}

bool LayerRules::Covers(std::string_view path) const {
    return RuleFor(path).rule != nullptr;
}

// Looks the other way round from Covers: a rule for game/ui is enough for game to hold code.
bool LayerRules::HoldsCode(std::string_view topFolder) const {
    for (const FolderRule& rule : _folders) {
        if (IsUnder(rule.folder, topFolder)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> LayerRules::Check(std::string_view from, std::string_view include,
                                             bool quoted) const {
    return quoted ? CheckQuoted(from, include) : CheckHeader(from, include);
}

LayerRules::Match LayerRules::RuleFor(std::string_view path) const {
    Match best;
    for (const FolderRule& rule : _folders) {
        if (!IsUnder(path, rule.folder)) {
            continue;
        }
        std::string folder = rule.folder;
        if (rule.eachFolder) {
            // Only what lies in a folder of the parent; the parent's own files are not its rows.
            const std::string_view rest = path.substr(std::min(path.size(), folder.size() + 1));
            const std::size_t slash = rest.find('/');
            if (rest.empty() || slash == std::string_view::npos) {
                continue;
            }
            folder += "/" + std::string(rest.substr(0, slash));
        }
        // The longest folder wins; at equal length a row named for the folder beats `parent/*`.
        const bool longer =
            best.rule == nullptr || folder.size() > best.folder.size() ||
            (folder.size() == best.folder.size() && best.rule->eachFolder && !rule.eachFolder);
        // Between rows that tie in every respect the earlier one stays.
        if (longer) {
            best = {&rule, std::move(folder)};
        }
    }
    return best;
}

std::optional<std::string> LayerRules::CheckQuoted(std::string_view from,
                                                   std::string_view include) const {
    // An include has to pass two tests: the folder table must allow it, and then no backend rule
    // may forbid it. Being listed in the first does not excuse it from the second.
    const Match source = RuleFor(from);
    if (source.rule == nullptr) {
        return "this file's folder has no row in the layer table";
    }
    const Match target = RuleFor(include);
    if (target.rule == nullptr) {
        return "it is in no folder of the layer table (includes are written from the root)";
    }
    const std::vector<std::string>& allowed = source.rule->mayInclude;
    if (!IsUnder(include, source.folder) && !IsUnderAny(include, allowed)) {
        return source.folder + " may not include " + target.folder +
               " (it may include: " + (allowed.empty() ? "only itself" : List(allowed)) + ")";
    }
    for (const BackendRule& rule : _backends) {
        // Skips includes outside the parent and the bare parent itself, which also keeps the
        // substr below within the text.
        if (!IsUnder(include, rule.parent) || include.size() <= rule.parent.size() + 1) {
            continue;
        }
        const std::string_view rest = include.substr(rule.parent.size() + 1);
        // With parent engine/render, the include engine/render/gl/Draw.h belongs to the backend
        // engine/render/gl.
        const std::string backend = rule.parent + "/" + std::string(rest.substr(0, rest.find('/')));
        // One backend may not include another under the same parent unless it is among the listed
        // folders.
        if (!IsUnder(from, backend) && !IsUnderAny(from, rule.includedFrom)) {
            return backend + " is a backend: only its own files and " + List(rule.includedFrom) +
                   " include it";
        }
    }
    return std::nullopt;
}

std::optional<std::string> LayerRules::CheckHeader(std::string_view from,
                                                   std::string_view header) const {
    // Each matching rule must allow the file, so the first refusal decides and a longer prefix has
    // no priority. A header that matches no rule is allowed everywhere.
    for (const HeaderRule& rule : _headers) {
        const bool matches = rule.wholeName ? header == rule.prefix
                                            : header.substr(0, rule.prefix.size()) == rule.prefix;
        if (matches && !IsUnderAny(from, rule.onlyIn)) {
            return "this library's headers stay behind " + List(rule.onlyIn);
        }
    }
    return std::nullopt;
}

}  // namespace deepvein::layers
