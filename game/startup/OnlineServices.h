#pragma once

#include "framework/auth/AuthSettings.h"
#include "framework/server/BackendAddress.h"
#include "game/startup/AppLoader.h"

namespace deepvein::engine {
class WebClient;
}

namespace deepvein {

class AccountPicker;
class CloudSaves;
class IdentityClient;

// The process-long services the online game root is built on: they outlive the scene, so a
// sign-out's reload finds the same session store, account choice and save queues.
struct OnlineServices {
    engine::WebClient& web;
    BackendAddress address;
    IdentityClient& identity;
    AccountPicker& picker;
    CloudSaves& saves;
    AuthSettings auth;
    AppLoaderSettings loader;
};

}  // namespace deepvein
