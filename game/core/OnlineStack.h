#pragma once

#include <filesystem>
#include <memory>

#include "engine/events/EventView.h"
#include "framework/cloud/CloudSaves.h"
#include "game/core/OnlineServices.h"

namespace deepvein {

class IAccountChooser;
class RememberedSignIn;

// Builds and owns the online services for one backend address: the remembered sign-in in
// `rememberFile`, the identity service, the account choice through `chooser` and the save
// queues with their journals in `journals`. Lives as long as the program (or the test).
class OnlineStack {
public:
    // `frames` is raised once a frame on the main thread; `web` and `chooser` outlive this.
    OnlineStack(engine::WebClient& web, BackendAddress address, std::filesystem::path rememberFile,
                IAccountChooser& chooser, engine::EventView<> frames,
                CloudSaves::Journals journals = {});
    ~OnlineStack();
    OnlineStack(const OnlineStack&) = delete;
    OnlineStack& operator=(const OnlineStack&) = delete;

    OnlineServices Services(AuthSettings auth, AppLoaderSettings loader);
    CloudSaves& Saves() { return *_saves; }
    IdentityClient& Identity() { return *_identity; }
    RememberedSignIn& Remembered() { return *_remembered; }

private:
    engine::WebClient& _web;
    BackendAddress _address;
    std::unique_ptr<RememberedSignIn> _remembered;
    std::unique_ptr<IdentityClient> _identity;
    std::unique_ptr<AccountPicker> _picker;
    std::unique_ptr<CloudSaves> _saves;
};

}  // namespace deepvein
