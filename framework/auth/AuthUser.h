#pragma once

#include <string>

namespace deepvein {

// A signed-in account as the identity service reports it.
struct AuthUser {
    std::string uid;  // names the player's document
    std::string email;

    friend bool operator==(const AuthUser&, const AuthUser&) = default;
};

}  // namespace deepvein
