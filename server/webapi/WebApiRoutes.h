#pragma once

// The game's web API under /api/v2/: server information, server time, and the install record
// and lookup. Install requests name an e-mail; they are served only to a session whose account
// has that e-mail, so nobody can record or probe installs for another address.

#include "server/clock/ServerClock.h"
#include "server/http/Router.h"
#include "server/identity/IdentityService.h"
#include "server/webapi/GameSettings.h"

namespace deepvein::backend {

void AddWebApiRoutes(Router& router, GameSettings& settings, IdentityService& identity,
                     Storage& storage, const ServerClock& clock);

}  // namespace deepvein::backend
