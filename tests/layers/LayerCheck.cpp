// deepvein_layer_check ROOT: fails, naming file and line, on every include that crosses the
// layers the way docs/ARCHITECTURE.md's "Layer rules" tables forbid.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/layers/IncludeScan.h"
#include "tests/layers/LayerRules.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file unchanged. A file that cannot be opened throws, which main turns into a
// message and exit code 1, so it is never skipped silently.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsSource(const fs::path& path) {
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl"};
    return kExtensions.count(path.extension().string()) != 0;
}

// The top-level folders that hold code: those the table names.
std::vector<fs::path> CodeFiles(const fs::path& root) {
    // Gathers sources from every top-level folder except hidden ones and build. The table is not
    // consulted here; main drops the folders it does not name through HoldsCode.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.empty() || name.front() == '.' || name == "build") {
            continue;
        }
        for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
            if (file.is_regular_file() && IsSource(file.path())) {
                // Kept relative to the root, because the rules and the printed messages use such
                // paths.
                files.push_back(fs::relative(file.path(), root));
            }
        }
    }
    // Directory iteration has no fixed order; sorting makes the output the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: deepvein_layer_check REPOSITORY_ROOT\n";
        // Wrong usage returns 2, to tell it from 1, which stands for a failed check or an error.
        return 2;
    }
    const fs::path root = argv[1];
    try {
        const auto rules =
            deepvein::layers::LayerRules::Parse(ReadFile(root / "docs" / "ARCHITECTURE.md"));
        int checked = 0;
        int wrong = 0;
        for (const fs::path& file : CodeFiles(root)) {
            // Forward slashes on every platform, so the search below works:
            // "tests/layers/IncludeScan.cpp" gives "tests".
            const std::string from = file.generic_string();
            const std::string top = from.substr(0, from.find('/'));
            if (!rules.HoldsCode(top)) {
                continue;  // not code: scripts, assets, docs
            }
            ++checked;
            if (!rules.Covers(from)) {
                std::cout << from << ":1: this file's folder has no row in the layer table\n";
                ++wrong;
                continue;
            }
            for (const auto& include : deepvein::layers::ScanIncludes(ReadFile(root / file))) {
                // Check yields a reason only for a forbidden include; an empty result means it is
                // allowed.
                if (const auto reason = rules.Check(from, include.path, include.quoted)) {
                    const char open = include.quoted ? '"' : '<';
                    const char close = include.quoted ? '"' : '>';
                    std::cout << from << ':' << include.line << ": #include " << open
                              << include.path << close << ": " << *reason << '\n';
                    ++wrong;
                }
            }
        }
        std::cout << "layer check: " << checked << " files, " << wrong << " wrong includes\n";
        // With nothing checked, wrong is 0 too, so a mistaken root would otherwise pass.
        if (checked == 0) {
            std::cerr << "no source files under " << root << '\n';
            return 1;
        }
        return wrong == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "deepvein_layer_check: " << error.what() << '\n';
        return 1;
    }
}
