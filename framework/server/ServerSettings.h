#pragma once

// What the web API client is configured with: the API's base address (a setting) and the names
// of its endpoints.

#include <string>

namespace deepvein {

struct ServerSettings {
    std::string url;  // the web API's base, e.g. BackendAddress::WebApi()
    std::string serverInfo = "get_deepvein_info.php";
    std::string serverTime = "get_server_time.php";
    std::string setInstallAndroidGame = "set_install_android_game.php";
    std::string getInstallAndroidGame = "get_install_android_game.php";
    // How long a failed server-time request waits before the next try.
    double retrySeconds = 5.0;
};

}  // namespace deepvein
