/*
 * Serves a player's own document and the leaderboard query. A write passes cheap refusals,
 * decoding and the clock check, is judged against the stored document and saved, and only once
 * stored does it update the boards. The storage thus decides and the boards follow it; when a save
 * throws, the `unsettled` hook is told, since the two may then differ. Queries share one request
 * check and one answer builder, whether they run blocking or on an I/O loop.
 */
#include "server/documents/DocumentService.h"

#include <cassert>
#include <charconv>

#include "protocol/LeaderboardQuery.h"
#include "protocol/PlayerDocumentJson.h"
#include "protocol/PlayerDocumentSchema.h"
#include "protocol/PlayerDocumentSchemaScan.h"
#include "server/http/IoLoop.h"
#include "server/http/JsonAnswer.h"
#include "server/http/JsonBody.h"
#include "server/observe/ServerLog.h"
#include "server/webapi/GameSettings.h"

namespace deepvein::backend {
namespace {

constexpr std::size_t kMaxQueryBytes = 4096;
// How long a read test offset of the clock stands.
constexpr std::int64_t kOffsetRereadSeconds = 5;

// Takes 1 to kMaxSaveSequence and never gives 0, which Write uses for a forced save without a
// number. "12x", an empty text and an overflow give nothing.
std::optional<std::int64_t> ParseSequence(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1 || value > kMaxSaveSequence) {
        return std::nullopt;
    }
    return value;
}

// A stored document as today's check reads it: the quick scan first, the full check when the
// scan is unsure.
protocol::Result<protocol::PlayerDocument> ReadStored(const std::string& text) {
    if (auto plain = protocol::ScanPlainPlayerDocument(text)) {
        return std::move(*plain);
    }
    auto parsed = protocol::ParsePlayerDocumentText(text);
    if (!parsed) {
        return parsed.Error();
    }
    return protocol::DecodePlayerDocument(parsed.Value(), protocol::UnknownFields::Ignore);
}

HttpResponse NotOwner() {
    return JsonError(403, "this document belongs to another player");
}

}  // namespace

DocumentService::DocumentService(Storage& storage, Leaderboards& boards, const ServerClock& clock,
                                 DocumentSettings settings, UnsettledHook unsettled)
    : _storage(storage),
      _boards(boards),
      _clock(clock),
      _settings(settings),
      _unsettled(std::move(unsettled)) {}

SaveClock DocumentService::Clock(std::int64_t accountCreatedAt) {
    const std::int64_t now = _clock.NowSeconds();
    const std::int64_t readAt = _offsetReadAt.load(std::memory_order_relaxed);
    // 0 means not read yet. With readAt 100, a save at 104 uses the kept offset and one at 105
    // rereads it. The last test covers a clock that moved back, which would otherwise hold the old
    // offset until time caught up.
    if (readAt == 0 || now - readAt >= kOffsetRereadSeconds || now < readAt) {
        _offset.store(GameSettings(_storage).ClockOffset(), std::memory_order_relaxed);
        _offsetReadAt.store(now, std::memory_order_relaxed);
    }
    return {now, _offset.load(std::memory_order_relaxed), accountCreatedAt};
}

// Compares the save with the document it would replace and sets at most one of save.Keep and
// save.Flag; it refuses nothing. Keep carries an old document that no longer decodes, Flag marks
// progress beyond the bound.
void DocumentService::JudgeReplaced(const SaveContext& context,
                                    const protocol::PlayerDocument& saved, std::int64_t now,
                                    SaveRequest& save) const {
    // A first save is not judged: it may carry an older local save's progress.
    if (!context.Stored) {
        return;
    }
    auto stored = ReadStored(context.Stored->Text);
    if (!stored) {
        // The whole old text goes along because the save is about to replace it.
        save.Keep = KeptDocument{save.Uid, context.Stored->Sequence, now, stored.Error().Describe(),
                                 context.Stored->Text};
        return;  // nothing to measure the progress from
    }
    const protocol::PlayerDocument& before = stored.Value();
    if (auto exceeded =
            _bound.Exceeded(before, saved, ProgressBound::SecondsBetween(before, saved))) {
        save.Flag = ProgressFlag{save.Uid, 0, now, std::move(*exceeded)};
    }
}

HttpResponse DocumentService::Read(const std::string& caller, const std::string& uid) {
    // Comes before the storage is asked, so the answer is the same whether or not the other player
    // has a document.
    if (caller != uid) {
        return NotOwner();
    }
    const auto stored = _storage.LoadDocument(uid);
    if (!stored) {
        return JsonError(404, "no document");
    }
    // With exceptions off, a parse failure gives a discarded value, which is not an object, so the
    // one test below catches both broken text and a wrong top level.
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
    // A missing header and a malformed one both end as no sequence: a plain save is refused for
    // it, a forced one goes on with 0.
    const auto sequence = sequenceText ? ParseSequence(*sequenceText) : std::nullopt;
    if (!force && !sequence) {
        return JsonError(400, "Save-Sequence must be a whole number from 1 to " +
                                  std::to_string(kMaxSaveSequence));
    }
    // Tested before the parse, so an oversized body is never parsed.
    if (request.Body.size() > protocol::kMaxPlayerDocumentBytes) {
        return JsonError(413, "the document is larger than 256 KiB");
    }
    auto parsed = protocol::ParsePlayerDocumentText(request.Body);
    if (!parsed) {
        return JsonError(400, "invalid document: " + parsed.Error().Describe());
    }
    nlohmann::json document = std::move(parsed).Value();
    // The decoded form serves the checks only. What gets stored is `document`, so fields the
    // decoder ignores survive in the saved text.
    auto decoded = protocol::DecodePlayerDocument(document, protocol::UnknownFields::Ignore);
    if (!decoded) {
        return JsonError(400, "invalid document: " + decoded.Error().Describe());
    }
    // Needed before the clock check, which uses the account's creation time. The ban can change
    // between this read and the save, so the board entry below takes outcome.Banned instead.
    const SaveContext context = _storage.LoadSaveContext(uid);
    const SaveClock clock = Clock(context.AccountCreatedAt);
    if (auto refusal = CheckSaveClock(decoded.Value().System.LocalTime, clock)) {
        return JsonError(400, "invalid document: " + refusal->Describe());
    }
    nlohmann::json& system = document["System"];
    // Setting a key on a string or number would throw, so anything but an object is replaced.
    if (!system.is_object()) {
        system = nlohmann::json::object();
    }
    // Overwrites whatever the client sent, so the stored text names the owner proven by the
    // session.
    system["AuthUID"] = uid;
    // Kept for readers of the raw store; the ban itself is the store's and applied on read.
    system["Ban"] = context.Banned;

    SaveRequest save;
    save.Uid = uid;
    // Entry and text are both taken after the System fields are set, so they describe the same
    // document.
    save.Entry = EntryFromDocument(uid, document);
    save.Text = document.dump();
    save.Sequence = sequence.value_or(0);
    save.Force = force;
    JudgeReplaced(context, decoded.Value(), clock.ServerTime, save);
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
        // No valid sequence is higher than this limit, so "a newer save is stored" would send the
        // client looking for a number it cannot use.
        const bool atLimit = outcome.Sequence >= kMaxSaveSequence;
        return JsonAnswer(409, {{"error", atLimit ? "the save sequence is at its limit"
                                                  : "a newer save is stored"},
                                {"sequence", outcome.Sequence}});
    }
    if (save.Keep) {
        ServerLog::Warning("kept the replaced document of a player: it fails today's check (" +
                           save.Keep->Reason + ")");
    }
    // The entry was built before the storage settled the sequence, so it takes the stored number
    // now.
    save.Entry.Sequence = outcome.Sequence;
    // Off the boards while banned, or while flagged when the setting says so.
    const bool flagged = context.Flagged || save.Flag.has_value();
    // On a board entry Banned means kept off the boards: with HideFlagged on, a flagged player
    // gets it without being banned in the storage. `flagged` also counts a flag raised by this
    // very save, which the earlier context cannot know.
    save.Entry.Banned = outcome.Banned || (_settings.HideFlagged && flagged);
    _boards.Upsert(save.Entry);
    return JsonAnswer(200, {{"sequence", outcome.Sequence}});
}

// Shared by both query paths: gives either a finished refusal or the page to fetch, and reads no
// board itself.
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

// Answers through `respond`, perhaps after returning: a refusal at once, a page from the loop's
// own connection, or the blocking read on a worker as the fallback.
void DocumentService::QueryOnLoop(const std::string& caller, const HttpRequest& request,
                                  const Respond& respond) {
    auto read = ReadQuery(request);
    if (auto* refusal = std::get_if<HttpResponse>(&read)) {
        return respond(std::move(*refusal));
    }
    const PageWanted wanted = std::get<PageWanted>(read);
    // Copied out like the other values the lambdas capture, because `request` and `caller` are
    // references that may be gone when they run.
    IoLoop* loop = request.Loop;
    assert(loop != nullptr);
    // On a worker, as when the route is not deferred; failures answered as the dispatcher would.
    auto blocking = [this, loop, caller, wanted, respond] {
        loop->Offload([this, caller, wanted, respond] {
            // Failures have to become answers inside this task, since the handler has already
            // returned. StorageError is caught first so that it gets 503 and not the general 500.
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
    // Relies on false meaning that the callback will not run; otherwise the request would be
    // answered twice.
    if (!started) {
        blocking();
    }
}

// Sets only the body; the status stays at HttpResponse's default.
HttpResponse DocumentService::PageAnswer(const LeaderboardPage& page) {
    HttpResponse response;
    response.Body = LeaderboardAnswerJson(page);
    return response;
}

}  // namespace deepvein::backend
