#pragma once

#include <string>

namespace deepvein {

// What the account chooser hands back. The password is only ever sent to the identity service:
// never logged, stored or shown.
struct AccountCredentials {
    std::string email;
    std::string password;
};

}  // namespace deepvein
