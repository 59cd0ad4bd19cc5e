#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deepvein::layers {

// Who may include whom, read from the "Layer rules" tables of docs/ARCHITECTURE.md so the
// document and the check cannot drift apart. Paths are relative to the repository root.
class LayerRules {
public:
    // Throws std::runtime_error naming the table that is missing or malformed.
    static LayerRules Parse(std::string_view markdown);

    // Whether a file at `path` falls under a row of the folder table.
    bool Covers(std::string_view path) const;
    // Whether some row's folder lies in this top-level folder (so it holds code to check).
    bool HoldsCode(std::string_view topFolder) const;
    // Why the file at `from` may not include `include` (quoted when `quoted`), or nothing.
    std::optional<std::string> Check(std::string_view from, std::string_view include,
                                     bool quoted) const;

private:
    struct FolderRule {
        std::string folder;  // for `parent/*`: the parent, each folder in it a row of its own
        std::vector<std::string> mayInclude;
        bool eachFolder = false;
    };
    // The row a path falls under, with the folder it counts as its own.
    struct Match {
        const FolderRule* rule = nullptr;
        std::string folder;
    };
    struct BackendRule {
        std::string parent;  // "engine/backend": each folder in it is one backend
        std::vector<std::string> includedFrom;
    };
    struct HeaderRule {
        std::string prefix;  // "SDL" for `SDL*`
        bool wholeName = false;
        std::vector<std::string> onlyIn;
    };

    Match RuleFor(std::string_view path) const;
    std::optional<std::string> CheckQuoted(std::string_view from, std::string_view include) const;
    std::optional<std::string> CheckHeader(std::string_view from, std::string_view header) const;

    std::vector<FolderRule> _folders;
    std::vector<BackendRule> _backends;
    std::vector<HeaderRule> _headers;
};

}  // namespace deepvein::layers
