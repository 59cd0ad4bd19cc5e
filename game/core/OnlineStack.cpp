/*
 * Creates the online services in dependency order and hands them out as one bundle while keeping
 * ownership. Identity is built on the remembered sign-in, and the saves are built on identity.
 * Members are initialised in the order the class declares them and destroyed in reverse, so
 * reordering those declarations would break both ends.
 */
#include "game/core/OnlineStack.h"

#include <utility>

#include "framework/auth/AccountPicker.h"
#include "framework/auth/IdentityClient.h"
#include "framework/auth/RememberedSignIn.h"
#include "framework/cloud/CloudSaves.h"

namespace deepvein {

OnlineStack::OnlineStack(engine::WebClient& web, BackendAddress address,
                         std::filesystem::path rememberFile, IAccountChooser& chooser,
                         engine::EventView<> frames, CloudSaves::Journals journals)
    : _web(web),
      _address(std::move(address)),
      _remembered(std::make_unique<RememberedSignIn>(std::move(rememberFile))),
      _identity(std::make_unique<IdentityClient>(_web, _address, *_remembered, frames)),
      _picker(std::make_unique<AccountPicker>(_web, _address, chooser)),
      _saves(std::make_unique<CloudSaves>(_web, _address, *_identity, frames,
                                          std::chrono::steady_clock::now, std::move(journals))) {}

// Defined here because unique_ptr needs the complete types to delete them, and the header only
// declares some.
OnlineStack::~OnlineStack() = default;

OnlineServices OnlineStack::Services(AuthSettings auth, AppLoaderSettings loader) {
    return OnlineServices{_web, _address, *_identity, *_picker, *_saves, std::move(auth), loader};
}

}  // namespace deepvein
