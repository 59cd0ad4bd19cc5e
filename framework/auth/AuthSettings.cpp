/*
 * Builds the sign-in settings from the environment, through a lookup function that a caller can
 * replace.
 */
#include "framework/auth/AuthSettings.h"

#include <cstdlib>

namespace deepvein {

AuthSettings AuthSettings::FromEnvironment() {
    return FromEnvironment([](const char* name) { return std::getenv(name); });
}

AuthSettings AuthSettings::FromEnvironment(const Environment& environment) {
    AuthSettings settings;
    // A missing variable is null, which std::string cannot take, so the default stays.
    if (const char* email = environment("DEEPVEIN_DEV_EMAIL")) {
        settings.developerEmail = email;
    }
    if (const char* password = environment("DEEPVEIN_DEV_PASSWORD")) {
        settings.developerPassword = password;
    }
    return settings;
}

}  // namespace deepvein
