#include "game/settings/PopupSettings.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/auth/IAuthificator.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/localization/Localization.h"
#include "framework/sound/Sound.h"
#include "game/core/Game.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupFrame.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

constexpr engine::Vec2 kWindow{480.0f, 700.0f};

engine::Text& SectionTitle(engine::Node& window, std::string name, float y, std::string key) {
    engine::Text& title = ui::LocalizedLabel(
        ui::Place(window, std::move(name), {24, y, kWindow.x - 48, 32}), std::move(key),
        Theme::kSmallSize, Theme::kTextMuted, engine::TextAlignment::Left, true);
    title.SetWrap(false);
    return title;
}

// A channel toggle: a blue button with the channel's icon and its caption underneath.
engine::Image& Toggle(engine::Node& window, std::string name, float x, std::string sprite,
                      std::string key) {
    const float side = 96.0f;
    engine::Node& button = ui::Place(window, name + "Btn", {x, 300, side, side});
    ui::MakeButton(button, Theme::kBlueButton);
    engine::Image& icon = ui::Icon(button, name, std::move(sprite), {18, 18, side - 36, side - 36});
    ui::LocalizedLabel(ui::Place(window, name + "Label", {x - 30, 402, side + 60, 30}),
                       std::move(key), Theme::kSmallSize)
        .SetWrap(false);
    return icon;
}

}  // namespace

std::unique_ptr<engine::Node> PopupSettings::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupSettings");
    auto& popup = root->AddComponent<PopupSettings>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Settings", kWindow);

    SectionTitle(window, "LanguageTitle", 84, "Language");
    const int count = static_cast<int>(std::size(kLanguages));
    for (int i = 0; i < count; ++i) {
        const auto [language, key] = kLanguages[i];
        const float width = (kWindow.x - 48 - 16 * (count - 1)) / count;
        engine::Button& button = ui::TextButton(window, std::string(language) + "Btn",
                                                {24 + i * (width + 16), 124, width, 64}, key,
                                                Theme::kBlueButton, Theme::kText);
        button.Bind([&popup, name = std::string(language)] {
            popup.ClickSound();
            popup.ChangeLang(name);
        });
        popup._languageButtons.emplace_back(language,
                                            button.GetNode().GetComponent<engine::Image>());
    }

    SectionTitle(window, "SoundTitle", 252, "Sound");
    popup._music = &Toggle(window, "Music", kWindow.x * 0.5f - 128, "icons/music.svg", "Music");
    popup._soundFx =
        &Toggle(window, "SoundFx", kWindow.x * 0.5f + 32, "icons/soundfx.svg", "SoundFx");
    popup._music->GetNode().Parent()->GetComponent<engine::Button>()->Bind([&popup] {
        popup.ClickSound();
        popup.ChangeMusic();
    });
    popup._soundFx->GetNode().Parent()->GetComponent<engine::Button>()->Bind([&popup] {
        popup.ClickSound();
        popup.ChangeSoundFx();
    });

    popup._version = &ui::Label(ui::Place(window, "Version", {24, 452, kWindow.x - 48, 30}), {},
                                Theme::kSmallSize, Theme::kTextMuted, engine::TextAlignment::Left);
    popup._uid = &ui::Label(ui::Place(window, "Uid", {24, 500, kWindow.x - 176, 56}), {},
                            Theme::kSmallSize, Theme::kTextMuted, engine::TextAlignment::Left);
    ui::TextButton(window, "CopyUidBtn", {kWindow.x - 144, 500, 120, 56}, "Copy",
                   Theme::kBlueButton, Theme::kText)
        .Bind([&popup] {
            popup.ClickSound();
            popup.CopyUID();
        });

    ui::TextButton(window, "SignOutBtn", popup_frame::ButtonSlot(window, 0, 1), "SignOut",
                   Theme::kDanger, Theme::kText)
        .Bind([&popup] {
            popup.ClickSound();
            popup.SignOut();
        });
    return root;
}

void PopupSettings::Initialize(PopupFactory& popup) {
    _popup = &popup;
    _game = Game::Instance();
    _lang = &_game->Lang();
    RefreshTexts();
    RefreshIcon(*_music, EnumAudioMixer::MusicVolume);
    RefreshIcon(*_soundFx, EnumAudioMixer::SoundFxVolume);
}

void PopupSettings::RefreshTexts() {
    _version->SetValue(_lang->GetLocalized("Vv") + " " + _game->Platform().App().version);
    _uid->SetValue(_lang->GetLocalized("Uid") + " " + AuthUID());
    const std::string current = _lang->GetCurretLanguage();
    for (const auto& [language, image] : _languageButtons) {
        image->SetColor(language == current ? Theme::kGoldDeep : Theme::kBlueButton);
    }
}

void PopupSettings::RefreshIcon(engine::Image& icon, EnumAudioMixer channel) {
    icon.SetColor(GetSound().GetMute(channel) ? _unavailable : _available);
}

void PopupSettings::ChangeLang(std::string_view language) {
    _lang->SetLanguage(language);
    // The version and account lines are built here, so they do not follow the language alone.
    RefreshTexts();
}

void PopupSettings::ChangeMusic() {
    GetSound().ChangeAudioMixer(EnumAudioMixer::MusicVolume,
                                !GetSound().GetMute(EnumAudioMixer::MusicVolume));
    RefreshIcon(*_music, EnumAudioMixer::MusicVolume);
}

void PopupSettings::ChangeSoundFx() {
    GetSound().ChangeAudioMixer(EnumAudioMixer::SoundFxVolume,
                                !GetSound().GetMute(EnumAudioMixer::SoundFxVolume));
    RefreshIcon(*_soundFx, EnumAudioMixer::SoundFxVolume);
}

void PopupSettings::SignOut() {
    _popup->Confirmation(this, _lang->GetLocalized("SignOut?"));
}

void PopupSettings::Confirmated() {
    // Saves, then signs out; signing out starts the game over at the sign-in.
    _game->Sync().SignOutWithSave();
}

void PopupSettings::CopyUID() {
    _game->Platform().SystemClipboard().SetText(AuthUID());
}

const std::string& PopupSettings::AuthUID() const {
    return _game->Auth().AuthUID();
}

}  // namespace deepvein
