/*
 * Runs Localization against JSON tables in a scratch directory and checks which table is loaded,
 * what is stored under "Language" and what is logged. The fixture writes the tables, Make builds a
 * Localization on the shared assets and in-memory preferences, and Initialize then loads the first
 * table. Because the preferences belong to the fixture, a second Localization made in the same
 * test sees what the first one stored, which plays the part of a restart. Log lines are redirected
 * into _log, so a test can compare them as whole strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/TextAssets.h"
#include "engine/prefs/Preferences.h"
#include "framework/localization/Localization.h"
#include "log/LogOutput.h"

namespace deepvein {
namespace {

// A scratch assets root with English, German and a broken French table.
class LocalizationTest : public testing::Test {
protected:
    // Member initializers run before this body, so _assets is given a root whose lang directory
    // does not exist yet; the tables are in place by the time a test body calls Make.
    LocalizationTest() {
        std::filesystem::create_directories(_root / "lang");
        Write("lang/English.json",
              R"({"Items":[{"Key":"Hello","Value":"Hello"},{"Key":"Bye","Value":"Bye"}]})");
        Write("lang/German.json",
              R"({"Items":[{"Key":"Hello","Value":"Hallo"},{"Key":"Bye","Value":"Tschüss"}]})");
        // "Bye" stands after the repeated "Hello" on purpose: it tells a load that stops at the
        // duplicate from one that merely skips it.
        Write("lang/French.json",
              R"({"Items":[{"Key":"Hello","Value":"Bonjour"},{"Key":"Hello","Value":"Salut"},)"
              R"({"Key":"Bye","Value":"Au revoir"}]})");
        Write("lang/Spanish.json", "{not json");
    }
    ~LocalizationTest() override { std::filesystem::remove_all(_root); }

    // The directory must already exist, since ofstream creates files only. The temporary stream
    // closes at the end of the statement, so the text is on disk before the next call.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_root / name) << text;
    }

    // Two results of Make share only _prefs and _assets, so a language passes from one to the
    // other through the stored preference alone.
    Localization Make(std::string device) {
        LocalizationSettings settings = LocalizationSettings::FromAssets(_assets);
        return Localization(_prefs, _assets, std::move(device), std::move(settings));
    }

    // The test name keeps two tests out of each other's directory. In a parameterised test that
    // name holds a slash before the case index, so the path gains a level and create_directories
    // has to make the parent too.
    std::filesystem::path _root =
        std::filesystem::temp_directory_path() /
        ("deepvein-lang-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::TextAssets _assets{_root};
    engine::Preferences _prefs{{}};  // in memory
    std::vector<std::string> _log;
    // Declared after _log because members are destroyed in reverse order: the redirect goes first,
    // while the vector its handler appends to still exists.
    logging::LogOutput::Redirect _capture{
        [this](std::string_view line) { _log.emplace_back(line); }};
};

struct ResolveCase {
    const char* stored;  // nullptr: first start, nothing stored
    const char* device;
    const char* hello;  // what the loaded table says for "Hello"
    const char* storedAfter;
    const char* warning;  // nullptr: none expected
};

// LocalizationTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LocalizationResolve : public LocalizationTest,
                            public testing::WithParamInterface<ResolveCase> {};

TEST_P(LocalizationResolve, LoadsATableAndStoresTheNameOfWhatWasLoaded) {
    const ResolveCase& c = GetParam();
    // Null and "" are different cases: null leaves the preference absent, while "" stores an empty
    // value that then goes through parsing and fails there.
    if (c.stored != nullptr) {
        _prefs.SetString("Language", c.stored);
    }
    Localization lang = Make(c.device);
    lang.Initialize();
    EXPECT_EQ(lang.GetLocalized("Hello"), c.hello);
    EXPECT_EQ(_prefs.GetString("Language"), c.storedAfter);
    EXPECT_EQ(lang.GetCurretLanguage(), c.storedAfter);
    bool warned = false;
    for (const auto& line : _log) {
        // The null check has to come first, because comparing a string with a null char pointer is
        // undefined.
        warned |= c.warning != nullptr && line == c.warning;
    }
    EXPECT_EQ(warned, c.warning != nullptr);
}

// A stored name that does not parse leads to English, not to the device language: "english" on a
// German device gives "Hello", and the name is matched with its case. "Japanese" falls back
// without a warning because it is a known name that only lacks a table.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalizationResolve,
    testing::Values(
        // First start follows the device when its language has a table.
        ResolveCase{nullptr, "German", "Hallo", "German", nullptr},
        // ...and falls back to English when it has none or is unknown.
        ResolveCase{nullptr, "Japanese", "Hello", "English", nullptr},
        ResolveCase{nullptr, "Unknown", "Hello", "English", nullptr},
        ResolveCase{nullptr, "Klingon", "Hello", "English",
                    "[Warning]: Enum parse error: Requested value 'Klingon' was not found."},
        // A stored choice wins over the device.
        ResolveCase{"German", "English", "Hallo", "German", nullptr},
        ResolveCase{"english", "German", "Hello", "English",
                    "[Warning]: Enum parse error: Requested value 'english' was not found."},
        ResolveCase{"", "German", "Hello", "English",
                    "[Warning]: Enum parse error: Must specify valid information for parsing in "
                    "the string."}));

TEST_F(LocalizationTest, SetLanguageLoadsRaisesOnceAndIsRememberedForTheNextStart) {
    Localization lang = Make("English");
    lang.Initialize();
    int raised = 0;
    // Subscribing after Initialize keeps the first load out of the count.
    const auto subscription = lang.LocalizationEvent().Subscribe([&raised] { ++raised; });
    lang.SetLanguage("German");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(lang.GetLocalized("Bye"), "Tschüss");
    EXPECT_EQ(_log.back(), "[Info]: Load localization [German]");

    // The device says English here, so "Hallo" can only come from the "German" that SetLanguage
    // stored.
    Localization nextStart = Make("English");
    nextStart.Initialize();
    EXPECT_EQ(nextStart.GetLocalized("Hello"), "Hallo");
}

TEST_F(LocalizationTest, MissingKeyShowsInBraces) {
    Localization lang = Make("English");
    EXPECT_EQ(lang.GetLocalized("Hello"), "{Hello}");  // nothing loaded yet
    lang.Initialize();
    EXPECT_EQ(lang.GetLocalized("NoSuchKey"), "{NoSuchKey}");
}

TEST_F(LocalizationTest, DuplicateKeyKeepsTheItemsBeforeItAndRaisesNothing) {
    Localization lang = Make("English");
    lang.Initialize();
    int raised = 0;
    const auto subscription = lang.LocalizationEvent().Subscribe([&raised] { ++raised; });
    // Drops the lines from Initialize, so the size check below counts only what the failed switch
    // logs.
    _log.clear();
    lang.SetLanguage("French");
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(lang.GetLocalized("Hello"), "Bonjour");
    // The English table is already gone at this point; otherwise "Bye" would still resolve to its
    // English text.
    EXPECT_EQ(lang.GetLocalized("Bye"), "{Bye}");
    ASSERT_EQ(_log.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(_log[0].rfind("[Error]: ", 0), 0u);
}

TEST_F(LocalizationTest, UnreadableTableKeepsThePreviousOne) {
    Localization lang = Make("German");
    lang.Initialize();
    int raised = 0;
    const auto subscription = lang.LocalizationEvent().Subscribe([&raised] { ++raised; });
    lang.SetLanguage("Spanish");
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(lang.GetLocalized("Hello"), "Hallo");
    // The choice is stored even though its table failed to load, so the preference and the table
    // in use can name different languages.
    EXPECT_EQ(_prefs.GetString("Language"), "Spanish");
}

enum class Sample { Hello };
// Supplies the key for the enum overload of GetLocalized. It sits in the enum's own namespace,
// where argument-dependent lookup finds it, and the view it returns points at a literal, so it
// never dangles.
std::string_view ToString(Sample) {
    return "Hello";
}

TEST_F(LocalizationTest, EnumerationValuesLookUpByName) {
    Localization lang = Make("German");
    lang.Initialize();
    EXPECT_EQ(lang.GetLocalized(Sample::Hello), "Hallo");
}

}  // namespace
}  // namespace deepvein
