#pragma once

// The document routes under /db/v1/: a player's document by identifier, and the leaderboard
// query. All need a session token.

#include "server/documents/DocumentService.h"
#include "server/http/Router.h"
#include "server/identity/IdentityService.h"

namespace deepvein::backend {

void AddDocumentRoutes(Router& router, DocumentService& documents, IdentityService& identity);

}  // namespace deepvein::backend
