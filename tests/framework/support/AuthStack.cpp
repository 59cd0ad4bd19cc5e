/*
 * Builds the sign-in services on a rig's web client, address and frames, and signs a user in by
 * scripting the account chooser and pumping until the component reports success.
 */
#include "tests/framework/support/AuthStack.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"

namespace deepvein::testing {

// Members are built in the order the class declares them, so the remembered sign-in exists before
// the service that refers to it. The clock lambda reads `now` through `this`, so the stack must
// stay at its address.
AuthStack::AuthStack(BackendRig& rig, std::filesystem::path rememberFile)
    : _rig(rig),
      _file(rememberFile.empty() ? rig.Directory() / "user" / "signin" : rememberFile),
      _remembered(std::make_unique<RememberedSignIn>(_file)),
      _service(std::make_unique<IdentityClient>(rig.Web(), rig.Address(), *_remembered,
                                                rig.Frames(), [this] { return now; })),
      _chooser(std::make_unique<ScriptedAccountChooser>(rig.Frames())),
      _picker(std::make_unique<AccountPicker>(rig.Web(), rig.Address(), *_chooser)) {}

FirebaseAuthificator& AuthStack::AddAuthificator(AuthSettings settings) {
    return _rig.Holder().AddComponent<FirebaseAuthificator>(*_service, *_picker, _rig.GetPlatform(),
                                                            std::move(settings));
}

FirebaseAuthificator& AuthStack::SignIn(const std::string& email) {
    FirebaseAuthificator& auth = AddAuthificator();
    // Scripted before Initialize, so the answer is ready when the chooser is asked.
    _chooser->Script(AccountCredentials{email, kPassword});
    auth.Initialize();
    EXPECT_TRUE(_rig.PumpUntil([&auth] { return auth.IsSignedIn(); }))
        << "no sign-in for " << email;
    return auth;
}

}  // namespace deepvein::testing
