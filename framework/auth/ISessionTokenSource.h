#pragma once

#include <string>

namespace deepvein {

// Who can vouch for the signed-in player: the session token sent as "Authorization: Bearer" to
// the backend's protected routes, and whose it is. Both empty while nobody is signed in.
class ISessionTokenSource {
public:
    virtual ~ISessionTokenSource() = default;
    virtual std::string SessionToken() const = 0;
    virtual std::string SessionUid() const = 0;
};

// The Authorization header value for `token`.
inline std::string BearerValue(const std::string& token) {
    return "Bearer " + token;
}

}  // namespace deepvein
