#include "game/core/OnlineStack.h"

#include <utility>

#include "framework/auth/AccountPicker.h"
#include "framework/auth/IdentityService.h"
#include "framework/auth/RememberedSignIn.h"
#include "framework/cloud/CloudSaves.h"

namespace deepvein {

OnlineStack::OnlineStack(engine::WebClient& web, BackendAddress address,
                         std::filesystem::path rememberFile, IAccountChooser& chooser,
                         engine::EventView<> frames)
    : web_(web),
      address_(std::move(address)),
      remembered_(std::make_unique<RememberedSignIn>(std::move(rememberFile))),
      identity_(std::make_unique<IdentityService>(web_, address_, *remembered_, frames)),
      picker_(std::make_unique<AccountPicker>(web_, address_, chooser)),
      saves_(std::make_unique<CloudSaves>(web_, address_, *identity_, frames)) {}

OnlineStack::~OnlineStack() = default;

OnlineServices OnlineStack::Services(AuthSettings auth, AppLoaderSettings loader) {
    return OnlineServices{web_, address_, *identity_, *picker_, *saves_, std::move(auth), loader};
}

}  // namespace deepvein
