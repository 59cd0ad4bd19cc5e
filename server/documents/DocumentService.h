#pragma once

// The "players" collection: one document per account, read and replaced whole by its owner.
// A save is validated against the document's schema, takes the server's own fields (the
// identifier from the token, the ban from the store) and must carry a save sequence above the
// stored one, unless forced, so a late request or another device never overwrites newer progress.

#include <atomic>
#include <functional>
#include <string>
#include <variant>

#include "server/clock/ServerClock.h"
#include "server/documents/SaveClockCheck.h"
#include "server/http/HttpMessage.h"
#include "server/http/HttpService.h"
#include "server/leaderboard/Leaderboards.h"
#include "server/progress/ProgressBound.h"
#include "server/storage/Storage.h"

namespace deepvein::backend {

struct DocumentSettings {
    // Players whose progress is flagged stay off the leaderboards until an operator clears them.
    bool HideFlagged = false;
};

// A save also passes two checks of its progress: its clock must be one a real save can hold
// (refused otherwise), and what it gained since the stored document must fit the game's balance
// (stored all the same, and flagged). A stored document that fails today's check is kept beside
// the one replacing it.
class DocumentService {
public:
    // `unsettled` hears of each save that failed with its outcome unknown (the store went away
    // while committing it), which the boards may then be missing.
    using UnsettledHook = std::function<void(const std::string& uid)>;
    DocumentService(Storage& storage, Leaderboards& boards, const ServerClock& clock,
                    DocumentSettings settings = {}, UnsettledHook unsettled = {});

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
    // The server's time and its test offset; the offset is re-read at most every few seconds.
    SaveClock Clock(std::int64_t accountCreatedAt);
    // The stored document read back and judged by today's check, for the bound and the keep.
    void JudgeReplaced(const SaveContext& context, const protocol::PlayerDocument& saved,
                       std::int64_t now, SaveRequest& save) const;

    Storage& _storage;
    Leaderboards& _boards;
    const ServerClock& _clock;
    DocumentSettings _settings;
    ProgressBound _bound{GameBalance::Shipped()};
    std::atomic<std::int64_t> _offset{0};
    std::atomic<std::int64_t> _offsetReadAt{0};  // server seconds; 0: never
    UnsettledHook _unsettled;
};

}  // namespace deepvein::backend
