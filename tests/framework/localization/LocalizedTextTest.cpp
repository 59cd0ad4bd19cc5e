/*
 * Checks that LocalizedText keeps the Text widget on its node in step with the Localization
 * through creation, language change, activation, key change and destruction. Label builds a node
 * with both components, SetLanguage reaches active labels through their subscriptions, and Shown
 * reads what the widget ended up with. Text versions reveal how often a widget changed, and
 * ListenerCount reveals whether a subscription is still held.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/app/Engine.h"
#include "engine/assets/TextAssets.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedText.h"
#include "tests/engine/support/CapturedLog.h"
#include "tests/engine/support/TemporaryDirectory.h"

namespace deepvein {
namespace {

// A scene with the one Localization and a few labels, on English and German tables.
class LocalizedTextTest : public testing::Test {
protected:
    // Runs once all members are built and before any test body, so labels find the English table
    // loaded when they are created.
    LocalizedTextTest() { _lang.Initialize(); }

    // Called from the initializer of _assets, so it is static and touches no member. Returning the
    // root lets the tables be written before TextAssets is constructed on it.
    static std::filesystem::path WriteTables(const std::filesystem::path& root) {
        std::filesystem::create_directories(root / "lang");
        std::ofstream(root / "lang/English.json")
            << R"({"Items":[{"Key":"Close","Value":"Close"},{"Key":"Shop","Value":"Gold shop"}]})";
        std::ofstream(root / "lang/German.json")
            << R"({"Items":[{"Key":"Close","Value":"Schließen"},)"
            << R"({"Key":"Shop","Value":"Goldladen"}]})";
        return root;
    }

    // A label node with a Text widget and a LocalizedText, counting what it is given.
    engine::Node& Label(const std::string& key, bool isUpper = false, bool active = true) {
        engine::Node& node = _engine.GetScene().CreateRoot(key + "Label");
        // Set before the components are added, so a label made inactive has never been active with
        // its LocalizedText and its widget is still empty.
        node.SetActive(active);
        node.AddComponent<engine::Text>();
        // Text has to be there first: on an active node LocalizedText fills the widget as soon as
        // it is added, without waiting for a frame.
        node.AddComponent<LocalizedText>(_lang, key, isUpper);
        return node;
    }
    // The node must carry a Text, as the result of GetComponent is dereferenced unchecked.
    static std::string Shown(const engine::Node& node) {
        return node.GetComponent<engine::Text>()->Value();
    }

    // Members are built in this order: _assets needs the path from _dir, and _lang needs both
    // _prefs and _assets.
    engine::testing::TemporaryDirectory _dir;
    engine::testing::CapturedLog _log;
    engine::TextAssets _assets{WriteTables(_dir.Path())};
    engine::Preferences _prefs{{}};
    engine::Engine _engine;
    Localization _lang{_prefs, _assets, "English", LocalizationSettings::FromAssets(_assets)};
};

TEST_F(LocalizedTextTest, ShowsItsKeyAtOnceAndAMissingKeyInBraces) {
    EXPECT_EQ(Shown(Label("Shop")), "Gold shop");
    EXPECT_EQ(Shown(Label("NoSuchKey")), "{NoSuchKey}");
}

TEST_F(LocalizedTextTest, SetLanguageRefreshesEveryActiveTextOnce) {
    engine::Node& close = Label("Close");
    engine::Node& shop = Label("Shop");
    // Read after the labels have shown their first text, so the difference below counts the
    // language switch alone.
    std::uint64_t closeVersion = close.GetComponent<engine::Text>()->Version();
    std::uint64_t shopVersion = shop.GetComponent<engine::Text>()->Version();

    _lang.SetLanguage("German");

    EXPECT_EQ(Shown(close), "Schließen");
    EXPECT_EQ(Shown(shop), "Goldladen");
    // One new value each: the widget changed once, not once per subscriber or twice.
    EXPECT_EQ(close.GetComponent<engine::Text>()->Version(), closeVersion + 1);
    EXPECT_EQ(shop.GetComponent<engine::Text>()->Version(), shopVersion + 1);
}

TEST_F(LocalizedTextTest, AnInactiveTextCatchesUpWhenItIsActivated) {
    engine::Node& hidden = Label("Close", false, false);
    EXPECT_EQ(Shown(hidden), "");
    engine::Node& shown = Label("Shop");
    // Unlike the label created inactive, this one has already shown a text, which it keeps while
    // switched off. The two cover both an empty and an outdated widget.
    shown.SetActive(false);

    _lang.SetLanguage("German");
    EXPECT_EQ(Shown(shown), "Gold shop");  // not listening while inactive

    hidden.SetActive(true);
    shown.SetActive(true);
    EXPECT_EQ(Shown(hidden), "Schließen");
    EXPECT_EQ(Shown(shown), "Goldladen");
}

TEST_F(LocalizedTextTest, UpperCaseFollowsTheLoadedLanguage) {
    engine::Node& close = Label("Close", true);
    EXPECT_EQ(Shown(close), "CLOSE");
    _lang.SetLanguage("German");
    // Upper-casing applies to the looked-up value, not to the key. The sharp s becomes two
    // letters, so the nine letters of "Schließen" turn into ten.
    EXPECT_EQ(Shown(close), "SCHLIESSEN");
}

TEST_F(LocalizedTextTest, SetKeyShowsTheNewKeyWhileActive) {
    engine::Node& label = Label("Close");
    label.GetComponent<LocalizedText>()->SetKey("Shop");
    EXPECT_EQ(Shown(label), "Gold shop");
}

TEST_F(LocalizedTextTest, ADestroyedTextIsNoLongerCalled) {
    engine::Node& kept = Label("Shop");
    // Taken with one label alive, so the checks below are relative and do not depend on how many
    // listeners the fixture itself has.
    const std::size_t listening = _lang.ListenerCount();
    engine::Node& label = Label("Close");
    ASSERT_EQ(_lang.ListenerCount(), listening + 1);

    label.Destroy();
    // One frame runs before the count is checked, so the node may be torn down during the frame
    // and not inside Destroy. The label reference must not be used after this.
    _engine.Frame(1.0 / 60);

    // Its handler went with it; were it left, the raise below would call freed memory.
    ASSERT_EQ(_lang.ListenerCount(), listening);
    const std::uint64_t keptVersion = kept.GetComponent<engine::Text>()->Version();
    _lang.SetLanguage("German");
    // The remaining label still updates exactly once, so removing one handler left the other in
    // place.
    EXPECT_EQ(Shown(kept), "Goldladen");
    EXPECT_EQ(kept.GetComponent<engine::Text>()->Version(), keptVersion + 1);
}

}  // namespace
}  // namespace deepvein
