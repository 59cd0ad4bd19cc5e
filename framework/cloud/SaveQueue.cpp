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
    return status == 400 || status == 403 || status == 404 || status == 411 || status == 413 ||
           status == 415;
}

std::optional<std::int64_t> ReadSequence(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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

}  // namespace

SaveQueue::SaveQueue(engine::WebClient& web, BackendAddress address, std::string uid,
                     const ISessionTokenSource& tokens, Clock clock)
    : web_(web),
      address_(std::move(address)),
      uid_(std::move(uid)),
      tokens_(tokens),
      clock_(std::move(clock)) {}

void SaveQueue::ContinueFrom(std::int64_t sequence) {
    sequence_ = std::max(sequence_, sequence);
}

void SaveQueue::Submit(protocol::PlayerDocument document, std::string sessionToken) {
    pending_ = Entry{std::move(document), std::move(sessionToken)};
    SendNext();
}

void SaveQueue::Pump(bool flushing) {
    flushing_ = flushing;
    if (request_) {
        return;
    }
    if (fetchingCloud_) {
        if (flushing_ || clock_() >= retryAt_) {
            FetchCloud();
        }
        return;
    }
    SendNext();
}

bool SaveQueue::IsSettled() const {
    return !request_ && (!pending_ || InConflict());
}

void SaveQueue::SendNext() {
    if (request_ || fetchingCloud_ || InConflict() || !pending_) {
        return;
    }
    if (!flushing_ && clock_() < retryAt_) {
        return;
    }
    inFlight_ = std::move(pending_);
    pending_.reset();

    engine::WebRequest request;
    request.method = engine::WebMethod::Put;
    request.url = DocumentUrl();
    request.headers.push_back({"Authorization", BearerValue(Token(inFlight_->sessionToken))});
    request.headers.push_back({"Content-Type", "application/json"});
    if (forceNext_) {
        // The store numbers a forced save itself, above what it holds.
        request.headers.push_back({"Save-Force", "1"});
    } else {
        // A number never sent before: a save that reached the store unanswered must not make
        // its retry look older.
        request.headers.push_back({"Save-Sequence", std::to_string(++sequence_)});
    }
    request.body = protocol::EncodePlayerDocument(inFlight_->document).dump();
    request_ =
        web_.Send(request, [this](const engine::WebResponse& response) { OnSaved(response); });
}

void SaveQueue::OnSaved(const engine::WebResponse& response) {
    request_ = {};
    if (response.IsSuccess()) {
        const auto body = nlohmann::json::parse(response.body, nullptr, false);
        if (body.is_object() && body.contains("sequence") && body["sequence"].is_number_integer()) {
            ContinueFrom(body["sequence"].get<std::int64_t>());
        }
        inFlight_.reset();
        forceNext_ = false;
        backoff_ = std::chrono::milliseconds(0);
        retryAt_ = {};
        saved_.Raise(sequence_);
        SendNext();
        return;
    }
    if (response.status == 409) {
        // Another device saved later. The refused document stands for this device unless a
        // newer one is already waiting.
        Log::Warning("Save refused: the cloud holds a newer save");
        if (!pending_) {
            pending_ = std::move(inFlight_);
        }
        inFlight_.reset();
        fetchingCloud_ = true;
        FetchCloud();
        return;
    }
    if (IsFinalRefusal(response.status)) {
        Log::Error("Save refused: " + Reason(response));
        inFlight_.reset();
        SendNext();
        return;
    }
    if (!pending_) {
        pending_ = std::move(inFlight_);
    }
    inFlight_.reset();
    RetryLater(Reason(response));
}

void SaveQueue::RetryLater(const std::string& reason) {
    backoff_ = backoff_.count() == 0 ? kFirstBackoff : std::min(backoff_ * 2, kMaxBackoff);
    const auto delay = flushing_ ? kFlushRetry : backoff_;
    retryAt_ = clock_() + delay;
    Log::Warning("Save failed, trying again in " + std::to_string(delay.count()) +
                 " ms: " + reason);
}

void SaveQueue::FetchCloud() {
    engine::WebRequest request = engine::WebRequest::Get(DocumentUrl());
    request.headers.push_back(
        {"Authorization", BearerValue(Token(pending_ ? pending_->sessionToken : ""))});
    request_ = web_.Send(request,
                         [this](const engine::WebResponse& response) { OnCloudFetched(response); });
}

void SaveQueue::OnCloudFetched(const engine::WebResponse& response) {
    request_ = {};
    const auto body = response.IsSuccess() ? nlohmann::json::parse(response.body, nullptr, false)
                                           : nlohmann::json();
    auto document = body.is_object() ? protocol::DecodePlayerDocument(body)
                                     : protocol::Result<protocol::PlayerDocument>(
                                           protocol::ProtocolError{"", "no document"});
    if (!document) {
        RetryLater("reading the cloud save: " +
                   (response.IsSuccess() ? document.Error().Describe() : Reason(response)));
        return;
    }
    fetchingCloud_ = false;
    backoff_ = std::chrono::milliseconds(0);
    retryAt_ = {};
    conflictSequence_ = 0;
    if (auto header = response.Header("Save-Sequence")) {
        conflictSequence_ = ReadSequence(*header).value_or(0);
    }
    conflictDocument_ = std::move(document).Value();
    const SaveConflict conflict{
        pending_ ? ProgressSummary::Of(pending_->document) : ProgressSummary{},
        ProgressSummary::Of(*conflictDocument_)};
    conflict_.Raise(conflict);
}

void SaveQueue::KeepThisDevice() {
    if (!InConflict()) {
        return;
    }
    conflictDocument_.reset();
    forceNext_ = true;
    SendNext();
}

std::optional<protocol::PlayerDocument> SaveQueue::TakeCloudDocument() {
    if (!InConflict()) {
        return std::nullopt;
    }
    pending_.reset();
    ContinueFrom(conflictSequence_);
    return std::exchange(conflictDocument_, std::nullopt);
}

std::string SaveQueue::Token(const std::string& fallback) const {
    // The live session is fresher, but only if it is still this player's.
    std::string live = tokens_.SessionToken();
    return live.empty() || tokens_.SessionUid() != uid_ ? fallback : live;
}

std::string SaveQueue::DocumentUrl() const {
    return address_.Documents() + "/players/" + engine::EscapeUrlComponent(uid_);
}

}  // namespace deepvein
