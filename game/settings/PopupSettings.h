#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "framework/interfaces/IConfirmation.h"
#include "framework/sound/EnumAudioMixer.h"
#include "game/kit/Theme.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Image;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Game;
class Localization;
class PopupFactory;

// The player's settings: language, music and effects on or off, the version, last cloud save and
// account lines, and signing out (asked first through a confirmation, which calls back
// Confirmated).
class PopupSettings : public PopupBase, public IConfirmation {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(PopupFactory& popup);

    // Bound to the controls.
    void OpenLanguages();
    void ChangeMusic();
    void ChangeSoundFx();
    void SignOut();
    void CopyUID();

    // Called by the sign-out confirmation.
    void Confirmated() override;

private:
    void RefreshTexts();
    void RefreshCloudSave();
    void RefreshIcon(engine::Image& icon, EnumAudioMixer channel);
    // The signed-in account's identifier; empty while nobody is signed in.
    const std::string& AuthUID() const;

    engine::Text* _version = nullptr;
    engine::Text* _uid = nullptr;
    engine::Text* _cloudSave = nullptr;
    engine::Image* _music = nullptr;
    engine::Image* _soundFx = nullptr;
    engine::Color _available = Theme::kAvailable;
    engine::Color _unavailable = Theme::kUnavailable;
    Localization* _lang = nullptr;
    Game* _game = nullptr;
    PopupFactory* _popup = nullptr;
    engine::Text* _language = nullptr;  // the language in use, on the button opening the list
    engine::Subscription _clockTick;    // the time since the last save moves on
    engine::Subscription _languageChange;
};

}  // namespace deepvein
