#pragma once

// The process-long sign-in services over a BackendRig, the way the program builds them, and the
// sign-in component on the rig's holder.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/auth/AccountPicker.h"
#include "framework/auth/FirebaseAuthificator.h"
#include "framework/auth/IdentityService.h"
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

    RememberedSignIn& Remembered() { return *remembered_; }
    IdentityService& Service() { return *service_; }
    ScriptedAccountChooser& Chooser() { return *chooser_; }
    AccountPicker& Picker() { return *picker_; }
    const std::filesystem::path& RememberFile() const { return file_; }

    // A new sign-in component on the holder (not yet initialized).
    FirebaseAuthificator& AddAuthificator(AuthSettings settings = {});
    // AddAuthificator, Initialize, answers the chooser with `email` and pumps until signed in.
    FirebaseAuthificator& SignIn(const std::string& email);

private:
    BackendRig& rig_;
    std::filesystem::path file_;
    std::unique_ptr<RememberedSignIn> remembered_;
    std::unique_ptr<IdentityService> service_;
    std::unique_ptr<ScriptedAccountChooser> chooser_;
    std::unique_ptr<AccountPicker> picker_;
};

}  // namespace deepvein::testing
