// The shipped language tables (assets/lang/*.json) against each other and against the code.
//
// Every table must hold exactly the keys every other table holds, and every key the code names
// as a literal. A key literal is found where the code hands a string literal straight to a
// function that takes a key, at that function's key position (kKeyArguments below):
//     lang.GetLocalized("Vv")                         -> "Vv"
//     node.AddComponent<LocalizedText>(lang, "Close") -> "Close"
//     ui::TextButton(box, "OkBtn", "Ok", ...)         -> "Ok" (the node name "OkBtn" is not)
// Comments are skipped. A new function that takes a key belongs in kKeyArguments; keys built
// at run time or kept in data (catalogue names, enumeration names) are not seen here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "framework/localization/LocalizationDictionary.h"

namespace deepvein {
namespace {

const std::filesystem::path kRepo = DEEPVEIN_REPO_DIR;

// Function (last name part, or the component type of AddComponent<T>) -> index of its key.
const std::map<std::string, std::size_t, std::less<>> kKeyArguments = {
    {"GetLocalized", 0}, {"LocalizedText", 1}, {"SetKey", 0},       {"LocalizedLabel", 1},
    {"TextButton", 2},   {"Header", 1},        {"SectionTitle", 2}, {"popup_frame::Build", 2},
};

// ---- A small C++ tokenizer: names, string literals and punctuation, comments dropped ----

struct Token {
    enum Kind { Name, String, Punct } kind;
    std::string text;  // a string's contents without quotes; escapes kept as written
};

std::vector<Token> Tokenize(std::string_view code) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < code.size()) {
        const char c = code[i];
        if (code.substr(i, 2) == "//") {
            i = code.find('\n', i);
            i = i == std::string_view::npos ? code.size() : i;
        } else if (code.substr(i, 2) == "/*") {
            const std::size_t end = code.find("*/", i + 2);
            i = end == std::string_view::npos ? code.size() : end + 2;
        } else if (code.substr(i, 3) == "R\"(") {
            const std::size_t end = code.find(")\"", i + 3);
            const std::size_t stop = end == std::string_view::npos ? code.size() : end;
            tokens.push_back({Token::String, std::string(code.substr(i + 3, stop - i - 3))});
            i = stop + 2;
        } else if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < code.size() && code[j] != c) {
                j += code[j] == '\\' ? 2 : 1;
            }
            if (c == '"') {
                tokens.push_back({Token::String, std::string(code.substr(i + 1, j - i - 1))});
            } else {
                tokens.push_back({Token::Punct, "'"});
            }
            i = j + 1;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t j = i;
            while (j < code.size() &&
                   (std::isalnum(static_cast<unsigned char>(code[j])) || code[j] == '_')) {
                ++j;
            }
            tokens.push_back({Token::Name, std::string(code.substr(i, j - i))});
            i = j;
        } else if (code.substr(i, 2) == "::") {
            tokens.push_back({Token::Punct, "::"});
            i += 2;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) {
                tokens.push_back({Token::Punct, std::string(1, c)});
            }
            ++i;
        }
    }
    return tokens;
}

// The call's arguments from the token after "(": each a run of tokens at the call's own depth.
std::vector<std::vector<Token>> Arguments(const std::vector<Token>& tokens, std::size_t open) {
    std::vector<std::vector<Token>> arguments(1);
    int depth = 0;
    for (std::size_t i = open + 1; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind == Token::Punct) {
            if (token.text == "(" || token.text == "{" || token.text == "[") {
                ++depth;
            } else if (token.text == ")" || token.text == "}" || token.text == "]") {
                if (depth-- == 0) {
                    break;
                }
            } else if (token.text == "," && depth == 0) {
                arguments.emplace_back();
                continue;
            }
        }
        arguments.back().push_back(token);
    }
    return arguments;
}

// The name a call is known by in kKeyArguments, and where its "(" is.
std::optional<std::pair<std::string, std::size_t>> CallAt(const std::vector<Token>& tokens,
                                                          std::size_t i) {
    if (tokens[i].kind != Token::Name || i + 1 >= tokens.size()) {
        return std::nullopt;
    }
    std::string name = tokens[i].text;
    if (i >= 2 && tokens[i - 1].text == "::" && tokens[i - 2].kind == Token::Name) {
        const std::string qualified = tokens[i - 2].text + "::" + name;
        if (kKeyArguments.contains(qualified)) {
            name = qualified;
        }
    }
    std::size_t open = i + 1;
    // AddComponent<LocalizedText>(...) is known by its component type.
    if (tokens[open].text == "<" && open + 2 < tokens.size() && tokens[open + 2].text == ">") {
        name = tokens[open + 1].text;
        open += 3;
    }
    if (open >= tokens.size() || tokens[open].text != "(") {
        return std::nullopt;
    }
    return std::pair{name, open};
}

std::set<std::string> KeyLiterals(std::string_view code) {
    std::set<std::string> keys;
    const std::vector<Token> tokens = Tokenize(code);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto call = CallAt(tokens, i);
        if (!call) {
            continue;
        }
        const auto known = kKeyArguments.find(call->first);
        if (known == kKeyArguments.end()) {
            continue;
        }
        const auto arguments = Arguments(tokens, call->second);
        if (known->second < arguments.size()) {
            const auto& argument = arguments[known->second];
            // Only a bare literal: "Vv" is a key, "Icon" + name is not.
            if (argument.size() == 1 && argument[0].kind == Token::String) {
                keys.insert(argument[0].text);
            }
        }
    }
    return keys;
}

// Every key literal in the code, with a file that uses it.
std::map<std::string, std::string> CodeKeys() {
    std::map<std::string, std::string> keys;
    for (const char* layer : {"framework", "game"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kRepo / layer)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            std::ifstream file(entry.path());
            std::stringstream code;
            code << file.rdbuf();
            for (const std::string& key : KeyLiterals(code.str())) {
                keys.emplace(key, std::filesystem::relative(entry.path(), kRepo).string());
            }
        }
    }
    return keys;
}

// ---- The tables ----

struct Table {
    std::string name;
    std::vector<std::string> keys;  // in file order, duplicates kept
};

LocalizationDictionary ReadTable(const std::string& name) {
    std::ifstream file(kRepo / "assets/lang" / (name + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    return engine::ReadJsonRecord<LocalizationDictionary>(text.str());
}

std::vector<Table> ShippedTables() {
    std::vector<Table> tables;
    for (const auto& entry : std::filesystem::directory_iterator(kRepo / "assets/lang")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        Table table{entry.path().stem().string(), {}};
        for (const LocalizationItem& item : ReadTable(table.name).Items) {
            table.keys.push_back(item.Key);
        }
        tables.push_back(std::move(table));
    }
    std::sort(tables.begin(), tables.end(),
              [](const Table& a, const Table& b) { return a.name < b.name; });
    return tables;
}

TEST(LanguageTablesTest, TheTenLanguagesShipAndEveryTableReadsWithoutDuplicates) {
    std::set<std::string> names;
    for (const Table& table : ShippedTables()) {
        names.insert(table.name);
        std::set<std::string> seen;
        for (const std::string& key : table.keys) {
            // A duplicate stops the table loading at that item.
            EXPECT_TRUE(seen.insert(key).second) << table.name << " has \"" << key << "\" twice";
        }
    }
    for (const char* language : {"English", "German", "French", "Spanish", "Portuguese", "Italian",
                                 "Russian", "Ukrainian", "Polish", "Turkish"}) {
        EXPECT_TRUE(names.contains(language)) << language;
    }
}

// The "{0}", "{1}" a text is filled in at, sorted: a translation must keep each one.
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> found;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        const std::size_t end = text.find('}', at);
        if (end != std::string::npos) {
            found.insert(text.substr(at, end - at + 1));
        }
    }
    return found;
}

TEST(LanguageTablesTest, EveryTranslationKeepsThePlaceholdersOfTheEnglishText) {
    std::map<std::string, std::multiset<std::string>> english;
    for (const LocalizationItem& item : ReadTable("English").Items) {
        english[item.Key] = Placeholders(item.Value);
    }
    ASSERT_FALSE(english.empty());
    for (const Table& table : ShippedTables()) {
        for (const LocalizationItem& item : ReadTable(table.name).Items) {
            if (const auto found = english.find(item.Key); found != english.end()) {
                EXPECT_EQ(Placeholders(item.Value), found->second)
                    << table.name << " \"" << item.Key << "\": " << item.Value;
            }
        }
    }
}

TEST(LanguageTablesTest, EveryTableHasEveryKeyOfTheOthers) {
    const std::vector<Table> tables = ShippedTables();
    std::map<std::string, std::string> all;  // key -> a table that has it
    for (const Table& table : tables) {
        for (const std::string& key : table.keys) {
            all.emplace(key, table.name);
        }
    }
    for (const Table& table : tables) {
        const std::set<std::string> has(table.keys.begin(), table.keys.end());
        for (const auto& [key, owner] : all) {
            EXPECT_TRUE(has.contains(key))
                << table.name << " lacks \"" << key << "\", which " << owner << " has";
        }
    }
}

TEST(LanguageTablesTest, EveryTableHasEveryKeyTheCodeNames) {
    const std::map<std::string, std::string> used = CodeKeys();
    ASSERT_FALSE(used.empty()) << "the scan found no keys under " << kRepo;
    for (const Table& table : ShippedTables()) {
        const std::set<std::string> has(table.keys.begin(), table.keys.end());
        for (const auto& [key, file] : used) {
            EXPECT_TRUE(has.contains(key))
                << table.name << " lacks \"" << key << "\", used in " << file;
        }
    }
}

// The scan itself, on the shapes of call it must see through and the ones it must ignore.
struct ScanCase {
    const char* code;
    std::set<std::string> keys;
};

class KeyScan : public testing::TestWithParam<ScanCase> {};

TEST_P(KeyScan, FindsTheKeyLiteralsOfKeyTakingCalls) {
    EXPECT_EQ(KeyLiterals(GetParam().code), GetParam().keys) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KeyScan,
    testing::Values(
        ScanCase{R"(_v->SetValue(_lang->GetLocalized("Vv") + " " + version);)", {"Vv"}},
        ScanCase{R"(lang.GetLocalized( "a(b,c" ))", {"a(b,c"}},
        ScanCase{R"(node.AddComponent<LocalizedText>(Game::Instance()->Lang(), "Close", true);)",
                 {"Close"}},
        ScanCase{R"(ui::TextButton(Bar(w), "OkBtn", "Ok", Theme::kGold, c);)", {"Ok"}},
        ScanCase{R"(popup_frame::Build(*root, popup, "Reward", {420.0f, 420.0f});)", {"Reward"}},
        ScanCase{R"(Build(*root, popup, "NotAKey", size);)", {}},
        ScanCase{R"(ui::LocalizedLabel(node, std::move(key), 24.0f);)", {}},
        ScanCase{R"(lang.GetLocalized("Icon" + name);)", {}},
        ScanCase{"// GetLocalized(\"Commented\")\n/* GetLocalized(\"Too\") */ int x;", {}},
        ScanCase{R"(GetLocalized("Quote\"d"); GetLocalized('c'); GetLocalized("Two");)",
                 {R"(Quote\"d)", "Two"}}));

}  // namespace
}  // namespace deepvein
