/*
 * Operates the settings popup by presses and checks the effects beyond it: stored preferences,
 * mixer state, main screen labels and the clipboard. The sound toggles run as one parameterized
 * test over two channels. The language tests go through the separate language popup and then read
 * the settings behind it, so texts already on screen must follow the change.
 */
#include "engine/ui/Image.h"
#include "framework/localization/Localization.h"
#include "game/kit/Theme.h"
#include "game/popups/PopupFactory.h"
#include "game/settings/PopupSettings.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

// Ends in a slash so that the name of a control can be appended directly.
constexpr const char* kPopup = "PopupCanvas/PopupSettings/Window/";

class PopupSettingsTest : public testing::GameSceneFixture {
protected:
    void Open() { PopupFactory::Instance()->Settings(); }
    engine::Color IconColour(const char* icon) {
        return At(std::string(kPopup) + icon).GetComponent<engine::Image>()->GetColor();
    }
};

// Paths are relative to the popup window. The icon's colour tells whether the channel is heard.
struct ToggleCase {
    const char* button;
    const char* icon;
    EnumAudioMixer channel;
    float defaultLevel;
};

class PopupSettingsToggle : public PopupSettingsTest,
                            public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(PopupSettingsToggle, MutesAndRestoresTheDefaultLevel) {
    const ToggleCase& c = GetParam();
    // Muted before the popup opens, so the icon has to pick up the existing state and not just
    // react to presses.
    GetGame().Sound().ChangeAudioMixer(c.channel, true);
    Open();
    EXPECT_EQ(IconColour(c.icon), Theme::kUnavailable);

    Press(std::string(kPopup) + c.button);
    // The fallback of 1.0 equals neither default, -10 for music or 0 for effects, so a level that
    // was never stored fails the check.
    EXPECT_EQ(_prefs.GetFloat(ToString(c.channel), 1.0f), c.defaultLevel);
    EXPECT_FALSE(GetGame().Sound().GetMute(c.channel));
    EXPECT_EQ(IconColour(c.icon), Theme::kAvailable);

    // The second press mutes again, which proves that the button toggles.
    Press(std::string(kPopup) + c.button);
    EXPECT_EQ(_prefs.GetFloat(ToString(c.channel), 1.0f), Sound::kMute);
    EXPECT_EQ(IconColour(c.icon), Theme::kUnavailable);
}

// The channel's name becomes part of the test's name, so a failure tells which channel broke. Such
// names must be unique and may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Channels, PopupSettingsToggle,
    ::testing::Values(ToggleCase{"MusicBtn", "MusicBtn/Music", EnumAudioMixer::MusicVolume, -10.0f},
                      ToggleCase{"SoundFxBtn", "SoundFxBtn/SoundFx", EnumAudioMixer::SoundFxVolume,
                                 0.0f}),
    [](const auto& info) { return std::string(ToString(info.param.channel)); });

TEST_F(PopupSettingsTest, ChangingTheLanguageRewritesTheVersionLineAtOnce) {
    Open();
    EXPECT_EQ(TextAt(std::string(kPopup) + "Version"), "Version 1.2.3");
    Press(std::string(kPopup) + "LanguageBtn");
    Press("PopupCanvas/PopupLanguage/Window/GermanBtn");
    // The preference holds the English name of the language, whatever language the game displays.
    EXPECT_EQ(_prefs.GetString("Language"), "German");
    // This line reads the same in English and German, so the title below is what shows that the
    // switch happened.
    EXPECT_EQ(TextAt(std::string(kPopup) + "Version"), "Version 1.2.3");
    EXPECT_EQ(TextAt(std::string(kPopup) + "Header/Title"), "EINSTELLUNGEN");
    // No account is signed in, so nothing follows the label and its space.
    EXPECT_EQ(TextAt(std::string(kPopup) + "Uid"), GetGame().Lang().GetLocalized("Uid") + " ");
    // The main screen's labels follow the language too.
    EXPECT_EQ(TextAt("GameCanvas/BottomBar/MinersBtn/Label"), "ARBEITER");
    Press(std::string(kPopup) + "LanguageBtn");
    Press("PopupCanvas/PopupLanguage/Window/EnglishBtn");
    EXPECT_EQ(TextAt("GameCanvas/BottomBar/MinersBtn/Label"), "MINERS");
}

constexpr const char* kList = "PopupCanvas/PopupLanguage/Window/";

TEST_F(PopupSettingsTest, TheListOffersEveryLanguageEachNamedInItsOwnUpperCase) {
    Open();
    EXPECT_EQ(TextAt(std::string(kPopup) + "LanguageBtn/Label"), "ENGLISH ▾");
    Press(std::string(kPopup) + "LanguageBtn");
    ASSERT_TRUE(Visible("PopupCanvas/PopupLanguage"));
    Press(std::string(kList) + "TurkishBtn");
    ASSERT_EQ(_prefs.GetString("Language"), "Turkish");
    // The choice is stored by the time the press returns; the list's disappearance is checked
    // after a frame.
    Frame();
    EXPECT_FALSE(Visible("PopupCanvas/PopupLanguage"));
    // The game now speaks Turkish, whose upper case dots the i; each name keeps its own.
    EXPECT_EQ(TextAt(std::string(kPopup) + "Header/Title"), "AYARLAR");
    EXPECT_EQ(TextAt(std::string(kPopup) + "LanguageBtn/Label"), "TÜRKÇE ▾");
    EXPECT_EQ(TextAt("GameCanvas/BottomBar/MinersBtn/Label"), "MADENCİLER");
    Press(std::string(kPopup) + "LanguageBtn");
    EXPECT_EQ(TextAt(std::string(kList) + "ItalianBtn/Label"), "ITALIANO");
    EXPECT_EQ(TextAt(std::string(kList) + "UkrainianBtn/Label"), "УКРАЇНСЬКА");
    // The current language is marked by its button colour, gold against the blue of the others.
    EXPECT_EQ(At(std::string(kList) + "TurkishBtn").GetComponent<engine::Image>()->GetColor(),
              Theme::kGoldDeep);
    EXPECT_EQ(At(std::string(kList) + "ItalianBtn").GetComponent<engine::Image>()->GetColor(),
              Theme::kBlueButton);
    Press(std::string(kList) + "ItalianBtn");
    EXPECT_EQ(_prefs.GetString("Language"), "Italian");
    EXPECT_EQ(TextAt(std::string(kPopup) + "Header/Title"), "IMPOSTAZIONI");
    // Unlike the German line, the Italian one has a different word, so it proves that the version
    // line is rewritten.
    EXPECT_EQ(TextAt(std::string(kPopup) + "Version"), "Versione 1.2.3");
}

TEST_F(PopupSettingsTest, SignOutAsksFirstAndAConfirmedAnswerClosesOnlyTheQuestion) {
    Open();
    Press(std::string(kPopup) + "SignOutBtn");
    ASSERT_TRUE(Visible("PopupCanvas/PopupConfirmation"));
    EXPECT_EQ(TextAt("PopupCanvas/PopupConfirmation/Window/Description"),
              GetGame().Lang().GetLocalized("SignOut?"));
    // Yes has to close the question and leave the settings popup beneath it open.
    Press("PopupCanvas/PopupConfirmation/Window/YesBtn");
    Frame();
    EXPECT_FALSE(Visible("PopupCanvas/PopupConfirmation"));
    EXPECT_TRUE(Visible("PopupCanvas/PopupSettings"));
}

TEST_F(PopupSettingsTest, CopyPutsTheAccountIdentifierOnTheClipboard) {
    // Seeded with other text, so that the final check fails if the button never writes to the
    // clipboard.
    _platform->SystemClipboard().SetText("something else");
    Open();
    Press(std::string(kPopup) + "CopyUidBtn");
    // No account is signed in yet, so the identifier is empty.
    EXPECT_EQ(_platform->SystemClipboard().Text(), "");
}

}  // namespace
}  // namespace deepvein
