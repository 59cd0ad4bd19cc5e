/*
 * Feeds small markdown documents to LayerRules::Parse and checks the verdicts that come back for
 * pairs of an including file and its include. Two parameterized fixtures, one per document, parse
 * their rules anew for every case and share ExpectVerdict, so a case is only a row of data. The
 * plain tests at the end look at Covers and HoldsCode and at the errors thrown for a table that is
 * absent, malformed or present twice. Expected texts are fragments of the real messages, so
 * rewording a message can break cases here.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/layers/LayerRules.h"

namespace deepvein::layers {
namespace {

// The bar in the prose and the separator rows with and without spaces are input the parser has to
// cope with. The parse-error test below edits this text by searching for the library table's
// heading and the backend cell, so both must keep their exact spelling.
constexpr const char* kDoc = R"(
# A project

Some prose | with a bar that is not a table.

| Folder | May include |
| --- | --- |
| `log` | nothing else |
| `engine` | `log` |
| `game` | `engine`, `log` |
| `app` | `game`, `engine`, `log` |
| `tests/engine` | `engine`, `log` |
| `tests/game`, `bench/game` | `game`, `engine`, `log`, `tests/engine/support` |

| Backend folders | Included only from |
|---|---|
| `engine/backend/*` | `app`, `tests` |

| Library headers | Only in |
| --- | --- |
| `SDL*` | `engine/backend/sdl` |
| `zlib.h` | `engine/backend/zip` |
)";

struct IncludeCase {
    const char* from;
    const char* include;
    bool quoted;
    const char* refusal;  // part of the reason, or nullptr when allowed
};

// The streamed *reason is evaluated only when its expectation fails: in the first branch that
// means a reason exists, in the second the ASSERT has already returned if there is none.
void ExpectVerdict(const LayerRules& rules, const IncludeCase& c) {
    const auto reason = rules.Check(c.from, c.include, c.quoted);
    if (c.refusal == nullptr) {
        EXPECT_FALSE(reason.has_value()) << *reason;
    } else {
        ASSERT_TRUE(reason.has_value());
        EXPECT_NE(reason->find(c.refusal), std::string::npos) << *reason;
    }
}

class LayerRulesTest : public ::testing::TestWithParam<IncludeCase> {
protected:
    // GoogleTest builds a new fixture object for each case, so the document is parsed again every
    // time and no case can affect another.
    LayerRules _rules = LayerRules::Parse(kDoc);
};

TEST_P(LayerRulesTest, AllowsWhatTheTableSaysAndNamesTheRuleOtherwise) {
    ExpectVerdict(_rules, GetParam());
}

// bench/game may include `engine`, yet its include of engine/backend/sdl is refused, because the
// backend row lists just `app` and `tests`: both tables have to agree. SDL_ttf.h falls under the
// prefix `SDL*`, while zlibx.h is allowed because `zlib.h` has no star and matches whole names
// only.
INSTANTIATE_TEST_SUITE_P(
    Includes, LayerRulesTest,
    ::testing::Values(
        IncludeCase{"game/ui/A.cpp", "engine/scene/Node.h", true, nullptr},
        IncludeCase{"game/ui/A.cpp", "game/core/B.h", true, nullptr},
        IncludeCase{"engine/scene/Node.cpp", "game/ui/A.h", true, "engine may not include game"},
        IncludeCase{"log/A.cpp", "engine/core/B.h", true, "it may include: only itself"},
        // Backends: their own files, and the listed folders, but not the layers above them.
        IncludeCase{"app/main.cpp", "engine/backend/sdl/Window.h", true, nullptr},
        IncludeCase{"engine/backend/sdl/A.cpp", "engine/backend/sdl/B.h", true, nullptr},
        IncludeCase{"game/ui/A.cpp", "engine/backend/sdl/Window.h", true,
                    "engine/backend/sdl is a backend"},
        IncludeCase{"engine/backend/sdl/A.cpp", "engine/backend/headless/B.h", true,
                    "engine/backend/headless is a backend"},
        // Tests: their layer and below, and only the support folders of others.
        IncludeCase{"tests/game/core/T.cpp", "tests/game/support/Fixture.h", true, nullptr},
        IncludeCase{"tests/game/core/T.cpp", "tests/engine/support/CapturedLog.h", true, nullptr},
        IncludeCase{"bench/game/B.cpp", "engine/backend/sdl/Window.h", true, "is a backend"},
        IncludeCase{"tests/game/core/T.cpp", "tests/engine/scene/Helper.h", true,
                    "tests/game may not include tests/engine"},
        IncludeCase{"tests/engine/T.cpp", "game/ui/A.h", true, "tests/engine may not include game"},
        // Folder names match whole: "gameplay" is not "game", "engineering" not "engine".
        IncludeCase{"gameplay/A.cpp", "engine/a.h", true, "has no row"},
        IncludeCase{"engine/A.cpp", "engineering/B.h", true, "in no folder"},
        IncludeCase{"game/A.cpp", "B.h", true, "in no folder"},
        // Library headers stay behind their backend.
        IncludeCase{"game/ui/A.cpp", "SDL.h", false, "stay behind engine/backend/sdl"},
        IncludeCase{"engine/backend/sdl/A.cpp", "SDL_ttf.h", false, nullptr},
        IncludeCase{"game/ui/A.cpp", "zlib.h", false, "stay behind engine/backend/zip"},
        IncludeCase{"game/ui/A.cpp", "zlibx.h", false, nullptr},
        IncludeCase{"game/ui/A.cpp", "vector", false, nullptr}));

// Inner rows of a layer: `game/*` makes each folder of game/ a row of its own that may include
// only what the row lists, and a row named for one folder overrides it.
constexpr const char* kInnerDoc = R"(
| Folder | May include |
| --- | --- |
| `engine` | nothing else |
| `game/core` | `engine` |
| `game/kit` | `game/core`, `engine` |
| `game/*` | `game/kit`, `game/core`, `engine` |
| `game/quests` | `game/miners`, `game/kit`, `game/core`, `engine` |

| Backend folders | Included only from |
|---|---|
| `engine/backend/*` | `game` |

| Library headers | Only in |
| --- | --- |
| `SDL*` | `engine/backend/sdl` |
)";

class InnerRowsTest : public ::testing::TestWithParam<IncludeCase> {
protected:
    LayerRules _rules = LayerRules::Parse(kInnerDoc);
};

TEST_P(InnerRowsTest, EachFolderIsARowAndANamedRowOverridesIt) {
    ExpectVerdict(_rules, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Includes, InnerRowsTest,
    ::testing::Values(IncludeCase{"game/miners/A.cpp", "game/core/B.h", true, nullptr},
                      IncludeCase{"game/miners/A.cpp", "game/miners/B.h", true, nullptr},
                      IncludeCase{"game/tools/pickaxes/A.cpp", "game/tools/B.h", true, nullptr},
                      IncludeCase{"game/miners/A.cpp", "game/shops/B.h", true,
                                  "game/miners may not include game/shops"},
                      IncludeCase{"game/miners/A.cpp", "game/quests/B.h", true,
                                  "game/miners may not include game/quests"},
                      IncludeCase{"game/quests/A.cpp", "game/miners/B.h", true, nullptr},
                      IncludeCase{"game/quests/A.cpp", "game/shops/B.h", true,
                                  "game/quests may not include game/shops"},
                      IncludeCase{"game/kit/A.cpp", "game/core/B.h", true, nullptr},
                      IncludeCase{"game/core/A.cpp", "game/kit/B.h", true,
                                  "game/core may not include game/kit"},
                      IncludeCase{"game/core/A.cpp", "game/miners/B.h", true,
                                  "game/core may not include game/miners"},
                      // The parent's own files belong to no folder of it.
                      IncludeCase{"game/A.cpp", "game/core/B.h", true, "has no row"}));

TEST(LayerRulesParseTest, FilesAreCoveredByTheLongestMatchingRow) {
    const LayerRules rules = LayerRules::Parse(kDoc);
    EXPECT_TRUE(rules.Covers("tests/game/core/T.cpp"));
    EXPECT_FALSE(rules.Covers("tests/server/T.cpp"));
    // No row is named `tests` itself; tests/engine and tests/game lying inside it are enough. That
    // does not make tests/server covered.
    EXPECT_TRUE(rules.HoldsCode("tests"));
    EXPECT_FALSE(rules.HoldsCode("docs"));
}

TEST(LayerRulesParseTest, AMissingOrMalformedTableIsAnErrorThatNamesIt) {
    const std::string doc = kDoc;
    // Turns the outcome of a parse into text that can be searched. Only std::runtime_error is
    // caught, so an exception of another type leaves the lambda and fails the test.
    const auto failure = [](const std::string& text) -> std::string {
        try {
            LayerRules::Parse(text);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    };
    const std::string withoutHeaders = doc.substr(0, doc.find("| Library headers"));
    EXPECT_NE(failure(withoutHeaders).find("Library headers"), std::string::npos);

    std::string badBackend = doc;
    badBackend.replace(badBackend.find("`engine/backend/*`"), 18, "`engine/backend`");
    EXPECT_NE(failure(badBackend).find("parent/*"), std::string::npos);

    // The leading newline leaves a blank line after the library table, so the addition starts a
    // table of its own instead of adding rows to that one.
    std::string twoFolderTables = doc + "\n| Folder | May include |\n|---|---|\n| `x` | |\n";
    EXPECT_NE(failure(twoFolderTables).find("two tables"), std::string::npos);
}

}  // namespace
}  // namespace deepvein::layers
