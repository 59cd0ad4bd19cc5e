#pragma once

#include "game/core/Feature.h"

namespace deepvein {

// The player's settings: the settings popup (language, music and effects, the version and
// account lines, signing out), opened from the main screen's settings button. The choices live
// in the preferences, not in the saved document.
Feature SettingsFeature();

}  // namespace deepvein
