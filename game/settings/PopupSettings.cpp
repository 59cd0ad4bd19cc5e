/*
 * Builds the settings window and keeps its texts and icons in step with the game. Template lays
 * out the controls and stores pointers to those that change; Initialize then connects the
 * services, fills the values and subscribes to the server clock and to language changes. The
 * button handlers rely on the pointers set there, so Initialize must run before the first press.
 * Sound changes apply at once, while signing out waits for a confirmation.
 */
#include "game/settings/PopupSettings.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/auth/IAuthificator.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/format/FormateTime.h"
#include "framework/localization/Localization.h"
#include "framework/server/IServer.h"
#include "framework/sound/Sound.h"
#include "game/core/Game.h"
#include "game/core/SaveStatus.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupFrame.h"
#include "game/settings/PopupLanguage.h"

namespace deepvein {
namespace {

// A toggle with its caption.
constexpr float kToggleHeight = Theme::kToggleSide + Theme::kCaptionGap + Theme::kCaptionHeight;

// A muted, left-aligned heading given by its localization key and kept on one line.
engine::Text& SectionTitle(ui::Box box, std::string name, std::string key) {
    engine::Text& title =
        ui::LocalizedLabel(ui::Place(box, std::move(name)), std::move(key), Theme::kSmallSize,
                           Theme::kTextMuted, engine::TextAlignment::Left, true);
    title.SetWrap(false);
    return title;
}

// A channel toggle: a blue button with the channel's icon and its caption underneath.
engine::Image& Toggle(ui::Box box, std::string name, std::string sprite, std::string key) {
    const auto [buttonBox, caption] =
        ui::Column(box, {.gap = Theme::kCaptionGap},
                   {ui::Fixed(Theme::kToggleSide), ui::Fixed(Theme::kCaptionHeight)});
    engine::Node& button =
        ui::Place(buttonBox.Anchor({Theme::kToggleSide, Theme::kToggleSide}, ui::Align::kCenter),
                  name + "Btn");
    ui::MakeButton(button, Theme::kBlueButton);
    // The icon is a child of the button, inset on every side by a share of the button's size. It
    // is what gets returned, because its colour shows whether the channel is muted; callers reach
    // the button through its parent.
    engine::Image& icon = ui::Icon(ui::Box(button).Inset(Theme::kToggleSide * Theme::kIconInset),
                                   name, std::move(sprite));
    ui::LocalizedLabel(ui::Place(caption, name + "Label"), std::move(key), Theme::kSmallSize)
        .SetWrap(false);
    return icon;
}

}  // namespace

std::unique_ptr<engine::Node> PopupSettings::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupSettings");
    auto& popup = root->AddComponent<PopupSettings>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Settings", Theme::kSettingsWindow);

    // Sections apart by what the window leaves; each title close over its content.
    const auto [languageTitle, languageRow, languageEnd, soundTitle, toggles, soundEnd, version,
                cloudSave, account, accountEnd, signOut] =
        ui::Column(ui::WindowBody(window), {.gap = Theme::kGap},
                   {ui::Fixed(Theme::kLineHeight), ui::Fixed(Theme::kButtonHeight), ui::Flex(),
                    ui::Fixed(Theme::kLineHeight), ui::Fixed(kToggleHeight), ui::Flex(),
                    ui::Fixed(Theme::kLineHeight), ui::Fixed(Theme::kLineHeight),
                    ui::Fixed(Theme::kFieldHeight), ui::Flex(), ui::Fixed(Theme::kButtonHeight)});

    SectionTitle(languageTitle, "LanguageTitle", "Language");
    // The language in use, named in its own language; pressing it opens the list of all.
    engine::Node& languageNode = ui::Place(languageRow, "LanguageBtn");
    ui::MakeButton(languageNode, Theme::kBlueButton).Bind([&popup] {
        popup.ClickSound();
        popup.OpenLanguages();
    });
    popup._language = &ui::Label(ui::Place(languageNode, "Label"), {}, Theme::kBodySize,
                                 Theme::kText, engine::TextAlignment::Center);
    popup._language->SetBold(true);
    popup._language->SetWrap(false);
    popup._language->SetPadding(Theme::kButtonRadius * 0.5f);

    SectionTitle(soundTitle, "SoundTitle", "Sound");
    // The equal flexible boxes on both sides keep the two fixed-width toggles centred in the row.
    const auto [before, musicBox, soundFxBox, after] = ui::Row(
        toggles, {.gap = Theme::kGap},
        {ui::Flex(), ui::Fixed(Theme::kToggleWidth), ui::Fixed(Theme::kToggleWidth), ui::Flex()});
    popup._music = &Toggle(musicBox, "Music", "icons/music.svg", "Music");
    popup._soundFx = &Toggle(soundFxBox, "SoundFx", "icons/soundfx.svg", "SoundFx");
    // Toggle returns the icon, so the button to bind is found on the icon's parent node.
    popup._music->GetNode().Parent()->GetComponent<engine::Button>()->Bind([&popup] {
        popup.ClickSound();
        popup.ChangeMusic();
    });
    popup._soundFx->GetNode().Parent()->GetComponent<engine::Button>()->Bind([&popup] {
        popup.ClickSound();
        popup.ChangeSoundFx();
    });

    // This label and the two below start blank; RefreshTexts writes them once the services are
    // known.
    popup._version = &ui::Label(ui::Place(version, "Version"), {}, Theme::kSmallSize,
                                Theme::kTextMuted, engine::TextAlignment::Left);
    popup._cloudSave = &ui::Label(ui::Place(cloudSave, "CloudSave"), {}, Theme::kSmallSize,
                                  Theme::kTextMuted, engine::TextAlignment::Left);
    const auto [uid, copy] =
        ui::Row(account, {.gap = Theme::kGap}, {ui::Flex(), ui::Fixed(Theme::kSmallButtonWidth)});
    popup._uid = &ui::Label(ui::Place(uid, "Uid"), {}, Theme::kSmallSize, Theme::kTextMuted,
                            engine::TextAlignment::Left);
    ui::TextButton(copy, "CopyUidBtn", "Copy", Theme::kBlueButton, Theme::kText).Bind([&popup] {
        popup.ClickSound();
        popup.CopyUID();
    });

    ui::TextButton(signOut, "SignOutBtn", "SignOut", Theme::kDanger, Theme::kText).Bind([&popup] {
        popup.ClickSound();
        popup.SignOut();
    });
    return root;
}

// The pointers come first, since RefreshTexts and RefreshCloudSave read through them.
void PopupSettings::Initialize(PopupFactory& popup) {
    _popup = &popup;
    _game = Game::Instance();
    _lang = &_game->Lang();
    RefreshTexts();
    // The cloud-save line tells an age, which grows without any action by the player, so it is
    // rewritten at each clock update.
    _clockTick = _game->Server().UpdateTimeEvent().Subscribe([this] { RefreshCloudSave(); });
    // The version and account lines are built here, so they do not follow the language alone.
    _languageChange = _lang->LocalizationEvent().Subscribe([this] { RefreshTexts(); });
    // The icons take their first colour from the mute state already in force.
    RefreshIcon(*_music, EnumAudioMixer::MusicVolume);
    RefreshIcon(*_soundFx, EnumAudioMixer::SoundFxVolume);
}

// Rewrites every line composed in code. It serves both the first fill and each language change, so
// a choice made in the language list shows here without reopening the settings.
void PopupSettings::RefreshTexts() {
    _version->SetValue(_lang->GetLocalized("Vv") + " " + _game->Platform().App().version);
    _uid->SetValue(_lang->GetLocalized("Uid") + " " + AuthUID());
    RefreshCloudSave();
    // The arrow says the button opens a list.
    _language->SetValue(PopupLanguage::OwnName(*_lang, _lang->GetCurretLanguage()) + " \u25BE");
}

// Shows how long ago the progress reached the cloud, or a separate message when there is no such
// time.
void PopupSettings::RefreshCloudSave() {
    const auto seconds = _game->Get<SaveStatus>().SecondsSinceCloudSave();
    if (!seconds) {
        _cloudSave->SetValue(_lang->GetLocalized("NoCloudSave"));
        return;
    }
    // Picks the largest unit to show by age: 3599 seconds still uses minutes, 3600 moves to hours,
    // and 86400, a full day, moves to days.
    const EnumTime largest = *seconds < 3600    ? EnumTime::Minutes
                             : *seconds < 86400 ? EnumTime::Hours
                                                : EnumTime::Days;
    std::string text = _lang->GetLocalized("LastCloudSave");
    // The translation decides where the time stands in the sentence; 3 is the length of the
    // placeholder. A translation without it is shown as it is, with no time.
    if (const auto at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, FormateTime::GetFormateLocalized(*_lang, *seconds, largest));
    }
    _cloudSave->SetValue(text);
}

// The colour is read from the sound service and not from a flag kept here, so it matches the
// channel's real state whenever this is called after a change.
void PopupSettings::RefreshIcon(engine::Image& icon, EnumAudioMixer channel) {
    icon.SetColor(GetSound().GetMute(channel) ? _unavailable : _available);
}

// Opens on top through the same factory; Initialize must follow, as it writes the names on the
// buttons.
void PopupSettings::OpenLanguages() {
    _popup->Open<PopupLanguage>().Initialize();
}

void PopupSettings::ChangeMusic() {
    // Flips the channel by passing the opposite of its current mute state.
    GetSound().ChangeAudioMixer(EnumAudioMixer::MusicVolume,
                                !GetSound().GetMute(EnumAudioMixer::MusicVolume));
    // Comes after the change, or the icon would show the old state.
    RefreshIcon(*_music, EnumAudioMixer::MusicVolume);
}

// The same steps as ChangeMusic on the effects channel; the two channels are muted independently.
void PopupSettings::ChangeSoundFx() {
    GetSound().ChangeAudioMixer(EnumAudioMixer::SoundFxVolume,
                                !GetSound().GetMute(EnumAudioMixer::SoundFxVolume));
    RefreshIcon(*_soundFx, EnumAudioMixer::SoundFxVolume);
}

// Only asks. The popup passes itself as the receiver, and Confirmated does the work if the player
// agrees.
void PopupSettings::SignOut() {
    _popup->Confirmation(this, _lang->GetLocalized("SignOut?"));
}

void PopupSettings::Confirmated() {
    // Saves, then signs out; signing out starts the game over at the sign-in.
    _game->Sync().SignOutWithSave();
}

// Copies the bare identifier, without the localized caption that stands before it on screen.
void PopupSettings::CopyUID() {
    _game->Platform().SystemClipboard().SetText(AuthUID());
}

// The one source for both the shown and the copied identifier, read afresh from the authenticator
// on each call.
const std::string& PopupSettings::AuthUID() const {
    return _game->Auth().AuthUID();
}

}  // namespace deepvein
