#include "server/documents/DocumentService.h"

#include <cassert>
#include <charconv>

#include "protocol/LeaderboardQuery.h"
#include "protocol/PlayerDocumentSchema.h"
#include "server/http/IoLoop.h"
#include "server/http/JsonAnswer.h"
#include "server/http/JsonBody.h"
#include "server/observe/ServerLog.h"

namespace deepvein::backend {
namespace {

constexpr std::size_t kMaxQueryBytes = 4096;

std::optional<std::int64_t> ParseSequence(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1) {
        return std::nullopt;
    }
    return value;
}

HttpResponse NotOwner() {
    return JsonError(403, "this document belongs to another player");
}

}  // namespace

DocumentService::DocumentService(Storage& storage, Leaderboards& boards, UnsettledHook unsettled)
    : _storage(storage), _boards(boards), _unsettled(std::move(unsettled)) {}

HttpResponse DocumentService::Read(const std::string& caller, const std::string& uid) {
    if (caller != uid) {
        return NotOwner();
    }
    const auto stored = _storage.LoadDocument(uid);
    if (!stored) {
        return JsonError(404, "no document");
    }
    nlohmann::json document = nlohmann::json::parse(stored->Text, nullptr, false);
    if (!document.is_object()) {
        return JsonError(500, "the stored document cannot be read");
    }
    // The ban lives beside the document; the stored copy may predate it.
    document["System"]["Ban"] = stored->Banned;
    HttpResponse response = JsonAnswer(200, document);
    response.Headers.emplace_back("Save-Sequence", std::to_string(stored->Sequence));
    return response;
}

HttpResponse DocumentService::Write(const std::string& caller, const std::string& uid,
                                    const HttpRequest& request) {
    if (caller != uid) {
        return NotOwner();
    }
    if (auto type = request.Header("content-type");
        type && !type->starts_with("application/json")) {
        return JsonError(415, "send the document as application/json");
    }
    const bool force = request.Header("save-force").value_or("0") == "1";
    const auto sequenceText = request.Header("save-sequence");
    const auto sequence = sequenceText ? ParseSequence(*sequenceText) : std::nullopt;
    if (!force && !sequence) {
        return JsonError(400, "Save-Sequence must be a whole number from 1");
    }
    if (request.Body.size() > protocol::kMaxPlayerDocumentBytes) {
        return JsonError(413, "the document is larger than 256 KiB");
    }
    auto parsed = protocol::ParsePlayerDocumentText(request.Body);
    if (!parsed) {
        return JsonError(400, "invalid document: " + parsed.Error().Describe());
    }
    nlohmann::json document = std::move(parsed).Value();
    nlohmann::json& system = document["System"];
    if (!system.is_object()) {
        system = nlohmann::json::object();
    }
    system["AuthUID"] = uid;
    // Kept for readers of the raw store; the ban itself is the store's and applied on read.
    system["Ban"] = _storage.IsBanned(uid);

    SaveRequest save;
    save.Uid = uid;
    save.Entry = EntryFromDocument(uid, document);
    save.Text = document.dump();
    save.Sequence = sequence.value_or(0);
    save.Force = force;
    SaveOutcome outcome;
    try {
        outcome = _storage.SaveDocument(save);
    } catch (const StorageError&) {
        if (_unsettled) {
            _unsettled(uid);  // stored or not, nobody can tell yet
        }
        throw;
    }
    if (!outcome.Stored) {
        return JsonAnswer(409,
                          {{"error", "a newer save is stored"}, {"sequence", outcome.Sequence}});
    }
    save.Entry.Sequence = outcome.Sequence;
    save.Entry.Banned = outcome.Banned;
    _boards.Upsert(save.Entry);
    return JsonAnswer(200, {{"sequence", outcome.Sequence}});
}

std::variant<HttpResponse, DocumentService::PageWanted> DocumentService::ReadQuery(
    const HttpRequest& request) const {
    if (!_boards.Ready()) {  // never a partial board while the server starts
        HttpResponse response = JsonError(503, "the leaderboards are loading; try again shortly");
        response.Headers.emplace_back("Retry-After", "1");
        return response;
    }
    const auto body = ParseJsonObject(request.Body, kMaxQueryBytes);
    if (!body) {
        return JsonError(400, "the query must be a JSON object");
    }
    const auto query = protocol::ParseLeaderboardQuery(*body);
    if (!query) {
        return JsonError(400, "invalid query: " + query.Error().Describe());
    }
    return PageWanted{StatisticIndex(query.Value().Statistic),
                      static_cast<std::size_t>(query.Value().Limit)};
}

HttpResponse DocumentService::Query(const std::string& caller, const HttpRequest& request) {
    auto read = ReadQuery(request);
    if (auto* refusal = std::get_if<HttpResponse>(&read)) {
        return std::move(*refusal);
    }
    const PageWanted wanted = std::get<PageWanted>(read);
    return PageAnswer(_boards.Page(wanted.Statistic, wanted.Limit, caller));
}

void DocumentService::QueryOnLoop(const std::string& caller, const HttpRequest& request,
                                  const Respond& respond) {
    auto read = ReadQuery(request);
    if (auto* refusal = std::get_if<HttpResponse>(&read)) {
        return respond(std::move(*refusal));
    }
    const PageWanted wanted = std::get<PageWanted>(read);
    IoLoop* loop = request.Loop;
    assert(loop != nullptr);
    // On a worker, as when the route is not deferred; failures answered as the dispatcher would.
    auto blocking = [this, loop, caller, wanted, respond] {
        loop->Offload([this, caller, wanted, respond] {
            try {
                respond(PageAnswer(_boards.Page(wanted.Statistic, wanted.Limit, caller)));
            } catch (const StorageError& error) {
                ServerLog::Error(std::string("storage failure on a leaderboard query: ") +
                                 error.what());
                respond(JsonError(503, "storage unavailable; try again"));
            } catch (const std::exception& error) {
                ServerLog::Error(std::string("failure on a leaderboard query: ") + error.what());
                respond(JsonError(500, "internal error"));
            }
        });
    };
    const bool started = _boards.PageOnLoop(
        *loop, wanted.Statistic, wanted.Limit, caller,
        [respond, blocking](std::optional<LeaderboardPage> page) {
            if (page) {
                respond(PageAnswer(*page));
            } else {
                blocking();  // the loop's connection failed: the pool's reconnects and retries
            }
        });
    if (!started) {
        blocking();
    }
}

HttpResponse DocumentService::PageAnswer(const LeaderboardPage& page) {
    HttpResponse response;
    response.Body = LeaderboardAnswerJson(page);
    return response;
}

}  // namespace deepvein::backend
