#pragma once

#include <functional>
#include <string>

namespace deepvein {

// The sign-in's settings. The developer path signs in with a fixed account instead of asking; it
// is taken only when both of its values are set, and neither has a built-in value.
struct AuthSettings {
    using Environment = std::function<const char*(const char* name)>;

    std::string webClientId = "deepvein-game";
    std::string developerEmail;     // DEEPVEIN_DEV_EMAIL
    std::string developerPassword;  // DEEPVEIN_DEV_PASSWORD

    bool HasDeveloperAccount() const {
        return !developerEmail.empty() && !developerPassword.empty();
    }

    static AuthSettings FromEnvironment();
    static AuthSettings FromEnvironment(const Environment& environment);
};

}  // namespace deepvein
