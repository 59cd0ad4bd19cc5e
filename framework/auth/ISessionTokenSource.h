#pragma once

#include <string>

namespace deepvein {

// Who can vouch for the signed-in player: the session token sent as "Authorization: Bearer" to
// the backend's protected routes. Empty while nobody is signed in.
class ISessionTokenSource {
public:
    virtual ~ISessionTokenSource() = default;
    virtual std::string SessionToken() const = 0;
};

// The Authorization header value for `token`.
inline std::string BearerValue(const std::string& token) {
    return "Bearer " + token;
}

}  // namespace deepvein
