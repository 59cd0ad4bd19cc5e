#pragma once

// The identity routes under /identity/v1/: the account chooser's sign-in, and the game's
// session, refresh and sign-out. Sign-ins hash passwords on `passwords`, never on the threads
// that serve the other routes; a full queue answers 503 with Retry-After.

#include "server/http/Router.h"
#include "server/identity/IdentityService.h"
#include "server/identity/PasswordHashPool.h"

namespace deepvein::backend {

void AddIdentityRoutes(Router& router, IdentityService& identity, PasswordHashPool& passwords);

}  // namespace deepvein::backend
