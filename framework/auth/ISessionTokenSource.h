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
    // A protected route refused `sessionToken` (401): the session may have been ended elsewhere,
    // so it is renewed now rather than when it would expire.
    virtual void SessionRefused(const std::string& sessionToken) { (void)sessionToken; }
};

// The Authorization header value for `token`.
inline std::string BearerValue(const std::string& token) {
    return "Bearer " + token;
}

}  // namespace deepvein
