/*
 * Registers the settings and language popups as templates and installs the opener for the settings
 * popup, which opens it and at once initializes it with the factory that opened it.
 */
#include "game/settings/SettingsFeature.h"

#include "game/popups/PopupFactory.h"
#include "game/popups/PopupTemplates.h"
#include "game/settings/PopupLanguage.h"
#include "game/settings/PopupSettings.h"

namespace deepvein {

Feature SettingsFeature() {
    Feature feature;
    feature.name = "Settings";
    feature.popups = [](PopupTemplates& popups) {
        popups.Add<PopupSettings>();
        popups.Add<PopupLanguage>();
        popups.Openers().settings = [](PopupFactory& factory) {
            factory.Open<PopupSettings>().Initialize(factory);
        };
    };
    return feature;
}

}  // namespace deepvein
