#pragma once

// The process-long sign-in services over a BackendRig, the way the program builds them, and the
// sign-in component on the rig's holder.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/auth/AccountPicker.h"
#include "framework/auth/FirebaseAuthificator.h"
#include "framework/auth/IdentityClient.h"
#include "framework/auth/RememberedSignIn.h"
#include "framework/auth/ScriptedAccountChooser.h"
#include "tests/framework/support/BackendRig.h"

namespace deepvein::testing {

inline constexpr const char* kPassword = "correct horse battery";

class AuthStack {
public:
    // `rememberFile` empty: the rig's directory's "signin".
    explicit AuthStack(BackendRig& rig, std::filesystem::path rememberFile = {});

    // A clock the test moves on: session refresh is due by it.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();

    RememberedSignIn& Remembered() { return *_remembered; }
    IdentityClient& Service() { return *_service; }
    ScriptedAccountChooser& Chooser() { return *_chooser; }
    AccountPicker& Picker() { return *_picker; }
    const std::filesystem::path& RememberFile() const { return _file; }

    // A new sign-in component on the holder (not yet initialized).
    FirebaseAuthificator& AddAuthificator(AuthSettings settings = {});
    // AddAuthificator, Initialize, answers the chooser with `email` and pumps until signed in.
    FirebaseAuthificator& SignIn(const std::string& email);

private:
    BackendRig& _rig;
    std::filesystem::path _file;
    std::unique_ptr<RememberedSignIn> _remembered;
    std::unique_ptr<IdentityClient> _service;
    std::unique_ptr<ScriptedAccountChooser> _chooser;
    std::unique_ptr<AccountPicker> _picker;
};

}  // namespace deepvein::testing
