/*
 * Sends one player's saves one at a time, with the newest document winning. Submit puts a document
 * in _pending, SendNext moves it to _inFlight and numbers it, and OnSaved either finishes it or
 * puts it back for another try. Pump has to be called regularly, as it picks up the journal's
 * entry and starts retries that have come due. A 409 for a save of this run leads through
 * FetchCloud to a conflict, and sending stops until KeepThisDevice or TakeCloudDocument settles
 * it. _request marks the single request under way, whether save or fetch.
 */
#include "framework/cloud/SaveQueue.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/web/UrlEscape.h"
#include "engine/web/WebClient.h"
#include "framework/auth/ISessionTokenSource.h"
#include "framework/log/Log.h"
#include "protocol/PlayerDocumentJson.h"

namespace deepvein {
namespace {

constexpr std::chrono::milliseconds kFirstBackoff{1000};
constexpr std::chrono::milliseconds kMaxBackoff{30000};
// While quitting there is no time to wait long between tries.
constexpr std::chrono::milliseconds kFlushRetry{200};

// Refusals no retry can change: the document or the request itself is wrong.
bool IsFinalRefusal(long status) {
    // 401 and 409 are handled earlier in OnSaved. A status not listed here, such as 429 or 503, is
    // retried.
    return status == 400 || status == 403 || status == 404 || status == 411 || status == 413 ||
           status == 415;
}

std::optional<std::int64_t> ReadSequence(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "12" is read, while "", "12x" and "-3" give
    // nothing.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::string Reason(const engine::WebResponse& response) {
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        return response.error + ": " + body["error"].get<std::string>();
    }
    return response.error;
}

std::optional<std::int64_t> AnsweredSequence(const engine::WebResponse& response) {
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_object() && body.contains("sequence") && body["sequence"].is_number_integer()) {
        return body["sequence"].get<std::int64_t>();
    }
    return std::nullopt;
}

}  // namespace

// Without a journal there is nothing to wait for, so _journalTaken starts true.
SaveQueue::SaveQueue(engine::WebClient& web, BackendAddress address, std::string uid,
                     ISessionTokenSource& tokens, Clock clock, std::unique_ptr<SaveJournal> journal)
    : _web(web),
      _address(std::move(address)),
      _uid(std::move(uid)),
      _tokens(tokens),
      _clock(std::move(clock)),
      _journal(std::move(journal)),
      _journalTaken(_journal == nullptr) {}

bool SaveQueue::JournalTaken() {
    if (_journalTaken) {
        return true;
    }
    if (!_journal->IsRead()) {
        return false;
    }
    _journalTaken = true;
    // A save made meanwhile is newer than anything an earlier run left.
    if (auto left = _journal->TakeLeftOver(); left && !_pending) {
        // The entry carries no token, so it waits for a live session of this player. Its number
        // marks it as an earlier run's save, which OnSaved treats differently on a 409.
        _pending = Entry{std::move(left->document), {}, left->sequence};
    }
    return true;
}

std::optional<SaveJournal::Entry> SaveQueue::UnsentLeftOver() const {
    if (!_pending || _pending->journaled == 0) {
        return std::nullopt;
    }
    return SaveJournal::Entry{_pending->journaled, _pending->document};
}

void SaveQueue::SetFailing(bool failing) {
    // Repeated failures raise the event once; it is raised again when the state flips back.
    if (std::exchange(_failing, failing) != failing) {
        _failingEvent.Raise(failing);
    }
}

void SaveQueue::ContinueFrom(std::int64_t sequence) {
    // The counter never goes down, so an older number from the store cannot make a later save
    // reuse one.
    _sequence = std::max(_sequence, sequence);
}

void SaveQueue::Submit(protocol::PlayerDocument document, std::string sessionToken) {
    // Replaces a document still waiting, since each one is complete in itself. One already in
    // flight is left to finish.
    _pending = Entry{std::move(document), std::move(sessionToken)};
    SendNext();
}

void SaveQueue::Pump(bool flushing) {
    _flushing = flushing;
    if (const auto error = _journal ? _journal->TakeError() : std::nullopt) {
        Log::Warning("The save could not be kept on this device: " + *error);
    }
    if (!JournalTaken() || _request) {
        return;
    }
    // No save goes out until the cloud's document has been read; a failed read is tried again from
    // here.
    if (_fetchingCloud) {
        if (_flushing || _clock() >= _retryAt) {
            FetchCloud();
        }
        return;
    }
    SendNext();
}

bool SaveQueue::IsSettled() const {
    // A conflict or a missing session counts as settled, because waiting longer would not get the
    // save sent: the first needs the player's choice, the second a new sign-in.
    return _journalTaken && !_request && (!_pending || InConflict() || WaitsForSession());
}

bool SaveQueue::WaitsForSession() const {
    return !_request && _pending && UsableToken(_pending->sessionToken).empty();
}

void SaveQueue::Discard() {
    if (_journal) {
        _journal->Forget();
    }
    _pending.reset();
    _conflictDocument.reset();
    _fetchingCloud = false;
}

void SaveQueue::SendNext() {
    if (!JournalTaken() || _request || _fetchingCloud || InConflict() || !_pending) {
        return;
    }
    // Flushing skips the backoff, as quitting leaves no time for it.
    if (!_flushing && _clock() < _retryAt) {
        return;
    }
    const std::string token = UsableToken(_pending->sessionToken);
    if (token.empty()) {
        return;  // kept until this player's session is back
    }
    _inFlight = std::move(_pending);
    // Moving from an optional leaves it holding a value, so without the reset _pending would still
    // look occupied.
    _pending.reset();
    // Keeps the token actually used, so that a 401 marks the right one as refused.
    _inFlight->sessionToken = token;

    engine::WebRequest request;
    request.method = engine::WebMethod::Put;
    request.url = DocumentUrl();
    request.headers.push_back({"Authorization", BearerValue(token)});
    request.headers.push_back({"Content-Type", "application/json"});
    std::int64_t number = 0;
    if (_forceNext) {
        // The store numbers a forced save itself, above what it holds.
        request.headers.push_back({"Save-Force", "1"});
        // This number is not sent; it goes to the journal. With _sequence at 10 and the cloud at
        // 14 it is 15.
        number = std::max(_sequence, _conflictSequence) + 1;
    } else {
        // An earlier run's save keeps its number, so it can only replace an older one.
        _sequence = std::max(_sequence, _inFlight->journaled - 1);
        // A number never sent before: a save that reached the store unanswered must not make
        // its retry look older.
        number = ++_sequence;
        // With _sequence at 3, a left-over save numbered 7 first lifts it to 6 and then goes out
        // as 7. For a new save journaled is 0, so just the increment counts.
        request.headers.push_back({"Save-Sequence", std::to_string(number)});
    }
    request.body = protocol::EncodePlayerDocument(_inFlight->document).dump();
    // A left-over save is already in the file. A retried save of this run is written again under
    // its new number.
    if (_journal && _inFlight->journaled == 0) {
        _journal->Record(number, request.body);
    }
    _request =
        _web.Send(request, [this](const engine::WebResponse& response) { OnSaved(response); });
}

void SaveQueue::OnSaved(const engine::WebResponse& response) {
    // Cleared first, because SendNext does nothing while a request is set.
    _request = {};
    if (response.IsSuccess()) {
        // The answer's number matters most after a forced save, which the store numbers itself.
        const std::int64_t acknowledged = AnsweredSequence(response).value_or(_sequence);
        ContinueFrom(acknowledged);
        if (_journal) {
            _journal->Acknowledged(acknowledged);
        }
        _inFlight.reset();
        _forceNext = false;
        _backoff = std::chrono::milliseconds(0);
        _retryAt = {};
        _failures = 0;
        SetFailing(false);
        _saved.Raise(_sequence);
        // A document submitted while this one was under way goes out now.
        SendNext();
        return;
    }
    if (response.status == 409 && _inFlight->journaled > 0) {
        // The cloud already holds this save or a later one: nothing of it is missing there.
        Log::Info("The cloud holds the save kept on this device, or a newer one");
        if (_journal) {
            _journal->Acknowledged(
                std::max(AnsweredSequence(response).value_or(0), _inFlight->journaled));
        }
        _inFlight.reset();
        SendNext();
        return;
    }
    if (response.status == 409) {
        // Another device saved later. The refused document stands for this device unless a
        // newer one is already waiting.
        Log::Warning("Save refused: the cloud holds a newer save");
        if (!_pending) {
            _pending = std::move(_inFlight);
        }
        _inFlight.reset();
        // Stays set until OnCloudFetched has a readable document, which holds back saves and lets
        // Pump repeat the fetch.
        _fetchingCloud = true;
        FetchCloud();
        return;
    }
    if (response.status == 401) {
        // The session is over: the save waits, kept, for a new one of this player.
        Log::Warning("Save waits for a new sign-in: " + Reason(response));
        // UsableToken turns this token away from now on, so the save is not sent again until a
        // different one appears. It is read before the move below empties _inFlight.
        _refusedToken = _inFlight->sessionToken;
        _tokens.SessionRefused(_refusedToken);
        if (!_pending) {
            _pending = std::move(_inFlight);
        }
        _inFlight.reset();
        return;
    }
    if (IsFinalRefusal(response.status)) {
        // No retry can change it; the journal keeps the document, and the player is told.
        Log::Error("Save refused: " + Reason(response));
        _inFlight.reset();
        SetFailing(true);
        SendNext();
        return;
    }
    // A newer document already waiting makes the failed one obsolete.
    if (!_pending) {
        _pending = std::move(_inFlight);
    }
    _inFlight.reset();
    // Only a successful save clears this count, so failures add up across different documents.
    if (++_failures >= kFailuresBeforeFailing) {
        SetFailing(true);
    }
    RetryLater(Reason(response));
}

void SaveQueue::RetryLater(const std::string& reason) {
    // The waits run 1000, 2000, 4000, 8000 and 16000 ms, then stay at 30000. The backoff also
    // grows while flushing, though the shorter delay is used.
    _backoff = _backoff.count() == 0 ? kFirstBackoff : std::min(_backoff * 2, kMaxBackoff);
    const auto delay = _flushing ? kFlushRetry : _backoff;
    _retryAt = _clock() + delay;
    Log::Warning("Save failed, trying again in " + std::to_string(delay.count()) +
                 " ms: " + reason);
}

void SaveQueue::FetchCloud() {
    engine::WebRequest request = engine::WebRequest::Get(DocumentUrl());
    request.headers.push_back(
        {"Authorization", BearerValue(Token(_pending ? _pending->sessionToken : ""))});
    _request = _web.Send(request,
                         [this](const engine::WebResponse& response) { OnCloudFetched(response); });
}

void SaveQueue::OnCloudFetched(const engine::WebResponse& response) {
    _request = {};
    const auto body = response.IsSuccess() ? nlohmann::json::parse(response.body, nullptr, false)
                                           : nlohmann::json();
    auto document = body.is_object() ? protocol::DecodePlayerDocument(body)
                                     : protocol::Result<protocol::PlayerDocument>(
                                           protocol::ProtocolError{"", "no document"});
    // A failed request, a body that is not an object and a document that cannot be decoded all end
    // here; _fetchingCloud stays set for the next try.
    if (!document) {
        RetryLater("reading the cloud save: " +
                   (response.IsSuccess() ? document.Error().Describe() : Reason(response)));
        return;
    }
    _fetchingCloud = false;
    _backoff = std::chrono::milliseconds(0);
    _retryAt = {};
    _conflictSequence = 0;
    if (auto header = response.Header("Save-Sequence")) {
        // A missing or malformed header counts as 0, so the later max() calls keep this device's
        // own number.
        _conflictSequence = ReadSequence(*header).value_or(0);
    }
    _conflictDocument = std::move(document).Value();
    const SaveConflict conflict{
        _pending ? ProgressSummary::Of(_pending->document) : ProgressSummary{},
        ProgressSummary::Of(*_conflictDocument)};
    // Raised last, with the state complete and the summaries copied, so a subscriber may settle
    // the conflict from inside its handler.
    _conflict.Raise(conflict);
}

void SaveQueue::KeepThisDevice() {
    if (!InConflict()) {
        return;
    }
    // The conflict has to be over before SendNext, which refuses to send during one. _forceNext
    // then lasts until a save succeeds, so retries are forced too.
    _conflictDocument.reset();
    _forceNext = true;
    SendNext();
}

std::optional<protocol::PlayerDocument> SaveQueue::TakeCloudDocument() {
    if (!InConflict()) {
        return std::nullopt;
    }
    // This device's progress goes from memory and disk alike; otherwise the next start would send
    // it again.
    _pending.reset();
    if (_journal) {
        _journal->Forget();
    }
    // With the cloud's save at 14, the next one from here is at least 15 and is not taken for an
    // older one.
    ContinueFrom(_conflictSequence);
    return std::exchange(_conflictDocument, std::nullopt);
}

std::string SaveQueue::Token(const std::string& fallback) const {
    // The live session is fresher, but only if it is still this player's.
    std::string live = _tokens.SessionToken();
    // Another account's live session is passed over, so its token is never sent with this player's
    // document.
    return live.empty() || _tokens.SessionUid() != _uid ? fallback : live;
}

std::string SaveQueue::UsableToken(const std::string& fallback) const {
    std::string token = Token(fallback);
    // An empty result means "do not send", which both SendNext and WaitsForSession rely on.
    return token == _refusedToken ? std::string() : token;
}

std::string SaveQueue::DocumentUrl() const {
    // Escaping keeps a uid with a slash or similar character within one path segment.
    return _address.Documents() + "/players/" + engine::EscapeUrlComponent(_uid);
}

}  // namespace deepvein
