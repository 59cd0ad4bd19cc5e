#include "tests/framework/support/AuthStack.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"

namespace deepvein::testing {

AuthStack::AuthStack(BackendRig& rig, std::filesystem::path rememberFile)
    : rig_(rig),
      file_(rememberFile.empty() ? rig.Directory() / "user" / "signin" : rememberFile),
      remembered_(std::make_unique<RememberedSignIn>(file_)),
      service_(std::make_unique<IdentityService>(rig.Web(), rig.Address(), *remembered_,
                                                 rig.Frames(), [this] { return now; })),
      chooser_(std::make_unique<ScriptedAccountChooser>(rig.Frames())),
      picker_(std::make_unique<AccountPicker>(rig.Web(), rig.Address(), *chooser_)) {}

FirebaseAuthificator& AuthStack::AddAuthificator(AuthSettings settings) {
    return rig_.Holder().AddComponent<FirebaseAuthificator>(*service_, *picker_, rig_.GetPlatform(),
                                                            std::move(settings));
}

FirebaseAuthificator& AuthStack::SignIn(const std::string& email) {
    FirebaseAuthificator& auth = AddAuthificator();
    chooser_->Script(AccountCredentials{email, kPassword});
    auth.Initialize();
    EXPECT_TRUE(rig_.PumpUntil([&auth] { return auth.IsSignedIn(); }))
        << "no sign-in for " << email;
    return auth;
}

}  // namespace deepvein::testing
