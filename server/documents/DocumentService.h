#pragma once

// The "players" collection: one document per account, read and replaced whole by its owner.
// A save is validated against the document's schema, takes the server's own fields (the
// identifier from the token, the ban from the store) and must carry a save sequence above the
// stored one, unless forced, so a late request or another device never overwrites newer progress.

#include <string>

#include "server/http/HttpMessage.h"
#include "server/leaderboard/LeaderboardIndex.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {

class DocumentService {
public:
    DocumentService(Storage& storage, LeaderboardIndex& index);

    // `caller` is the session's account identifier, `uid` the document's.
    HttpResponse Read(const std::string& caller, const std::string& uid);
    HttpResponse Write(const std::string& caller, const std::string& uid,
                       const HttpRequest& request);
    // Reads only the in-memory leaderboards, never storage, so it may run on an I/O thread.
    HttpResponse Query(const std::string& caller, const HttpRequest& request);

private:
    Storage& _storage;
    LeaderboardIndex& _index;
};

}  // namespace deepvein::backend
