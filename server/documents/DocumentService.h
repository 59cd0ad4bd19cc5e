#pragma once

// The "players" collection: one document per account, read and replaced whole by its owner.
// A save is validated against the document's schema, takes the server's own fields (the
// identifier from the token, the ban from the store) and must carry a save sequence above the
// stored one, unless forced, so a late request or another device never overwrites newer progress.

#include <functional>
#include <string>
#include <variant>

#include "server/http/HttpMessage.h"
#include "server/http/HttpService.h"
#include "server/leaderboard/Leaderboards.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {

class DocumentService {
public:
    // `unsettled` hears of each save that failed with its outcome unknown (the store went away
    // while committing it), which the boards may then be missing.
    using UnsettledHook = std::function<void(const std::string& uid)>;
    DocumentService(Storage& storage, Leaderboards& boards, UnsettledHook unsettled = {});

    // `caller` is the session's account identifier, `uid` the document's.
    HttpResponse Read(const std::string& caller, const std::string& uid);
    HttpResponse Write(const std::string& caller, const std::string& uid,
                       const HttpRequest& request);
    // Reads only the leaderboards, never storage; from memory when QueryNeverBlocks.
    HttpResponse Query(const std::string& caller, const HttpRequest& request);
    bool QueryNeverBlocks() const { return _boards.AnswersFromMemory(); }
    // The same on the transport's loop (`request.Loop`), answered through `respond`: through the
    // boards' own non-blocking connection there when they have one, else on a worker.
    void QueryOnLoop(const std::string& caller, const HttpRequest& request, const Respond& respond);

private:
    struct PageWanted {
        std::size_t Statistic = 0;
        std::size_t Limit = 0;
    };
    // The page a query asks for, or the answer refusing it.
    std::variant<HttpResponse, PageWanted> ReadQuery(const HttpRequest& request) const;
    static HttpResponse PageAnswer(const LeaderboardPage& page);

    Storage& _storage;
    Leaderboards& _boards;
    UnsettledHook _unsettled;
};

}  // namespace deepvein::backend
