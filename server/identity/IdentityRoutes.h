#pragma once

// The identity routes under /identity/v1/: the account chooser's sign-in, and the game's
// session, refresh and sign-out.

#include "server/http/Router.h"
#include "server/identity/IdentityService.h"

namespace deepvein::backend {

void AddIdentityRoutes(Router& router, IdentityService& identity);

}  // namespace deepvein::backend
