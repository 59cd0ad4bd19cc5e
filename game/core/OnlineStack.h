#pragma once

#include <filesystem>
#include <memory>

#include "engine/events/EventView.h"
#include "game/core/OnlineServices.h"

namespace deepvein {

class IAccountChooser;
class RememberedSignIn;

// Builds and owns the online services for one backend address: the remembered sign-in in
// `rememberFile`, the identity service, the account choice through `chooser` and the save
// queues. Lives as long as the program (or the test).
class OnlineStack {
public:
    // `frames` is raised once a frame on the main thread; `web` and `chooser` outlive this.
    OnlineStack(engine::WebClient& web, BackendAddress address, std::filesystem::path rememberFile,
                IAccountChooser& chooser, engine::EventView<> frames);
    ~OnlineStack();
    OnlineStack(const OnlineStack&) = delete;
    OnlineStack& operator=(const OnlineStack&) = delete;

    OnlineServices Services(AuthSettings auth, AppLoaderSettings loader);
    CloudSaves& Saves() { return *saves_; }
    IdentityService& Identity() { return *identity_; }

private:
    engine::WebClient& web_;
    BackendAddress address_;
    std::unique_ptr<RememberedSignIn> remembered_;
    std::unique_ptr<IdentityService> identity_;
    std::unique_ptr<AccountPicker> picker_;
    std::unique_ptr<CloudSaves> saves_;
};

}  // namespace deepvein
