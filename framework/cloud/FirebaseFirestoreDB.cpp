/*
 * Loads and saves one player's document and runs leaderboard queries against the backend's
 * document routes. Initialize fixes the player, forwards that player's queue events and starts the
 * load, which ends by raising the load event. Saves are not sent from here: they go to the
 * player's queue in CloudSaves, which is shared with any earlier run of the same player. Queries
 * bypass the queue and report straight to the target they were given.
 */
#include "framework/cloud/FirebaseFirestoreDB.h"

#include <charconv>
#include <utility>

#include "engine/web/UrlEscape.h"
#include "engine/web/WebClient.h"
#include "framework/auth/IAuthificator.h"
#include "framework/auth/ISessionTokenSource.h"
#include "framework/cloud/CloudSaves.h"
#include "framework/cloud/IFirestoreDB.h"
#include "framework/cloud/ISync.h"
#include "framework/log/Log.h"
#include "protocol/LeaderboardResult.h"
#include "protocol/PlayerDocumentJson.h"

namespace deepvein {
namespace {

// Reads a positive whole number and turns everything else into 0. "12" gives 12, while a missing
// header, "12a", "-3" or a number too large for 64 bits gives 0. The end check is what rejects
// trailing text, since from_chars stops at the first character it cannot use without an error.
std::int64_t ReadSequence(std::optional<std::string_view> header) {
    std::int64_t value = 0;
    if (!header) {
        return 0;
    }
    const auto [end, error] =
        std::from_chars(header->data(), header->data() + header->size(), value);
    return error == std::errc() && end == header->data() + header->size() && value > 0 ? value : 0;
}

std::string FailureText(const engine::WebResponse& response) {
    // Parsing with exceptions off turns a body that is not JSON into a value that is no object, so
    // the transport's text is used alone.
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        return response.error + ": " + body["error"].get<std::string>();
    }
    return response.error;
}

// A 404 is tested before the general failure check because it is a valid answer here: the result
// is a null document with no error set.
FirestoreLoad ReadLoad(const engine::WebResponse& response) {
    FirestoreLoad load;
    if (response.status == 404) {
        load.result = nlohmann::json();  // no document: a new player
        return load;
    }
    if (!response.IsSuccess()) {
        load.error = FailureText(response);
        return load;
    }
    auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_object()) {
        load.result = std::move(body);
        load.saveSequence = ReadSequence(response.Header("Save-Sequence"));
    }
    return load;
}

}  // namespace

FirebaseFirestoreDB::FirebaseFirestoreDB(engine::WebClient& web, BackendAddress address,
                                         CloudSaves& saves)
    : _web(web), _address(std::move(address)), _saves(saves) {}

void FirebaseFirestoreDB::Initialize(IAuthificator& auth) {
    _auth = &auth;
    // Set before the subscriptions below, because Queue() looks the queue up by this uid. It is
    // not updated when the account changes later, which SessionToken relies on.
    _uid = auth.AuthUID();
    _conflictForward = Queue().ConflictEvent().Subscribe(
        [this](const SaveConflict& conflict) { _saveConflictEvent.Raise(conflict); });
    _savedForward = Queue().SavedEvent().Subscribe(
        [this](std::int64_t sequence) { _saveAcknowledgedEvent.Raise(sequence); });
    _failingForward = Queue().FailingEvent().Subscribe(
        [this](bool failing) { _saveFailingEvent.Raise(failing); });
    // Started last, so queue events raised during the load already have their forwards.
    StartRoutine(LoadRoutine());
}

SaveQueue& FirebaseFirestoreDB::Queue() {
    return _saves.For(_uid);
}

std::string FirebaseFirestoreDB::SessionToken() const {
    // The token is handed out only while the signed-in account is still the one this object was
    // initialized for. After a switch to another account it is empty, so one player's save never
    // carries another player's session.
    return _auth != nullptr && _auth->AuthUID() == _uid ? _auth->SessionToken() : std::string();
}

engine::Routine FirebaseFirestoreDB::LoadRoutine() {
    // Saves of an earlier run of this player still waiting go first, so the read sees them;
    // while they keep failing the read goes ahead, so the start-up is never held up for good.
    co_await engine::WaitUntil([this] { return Queue().IsSettled() || Queue().IsFailing(); });
    // Built after the wait, so the token is the one current when the read is sent. The uid is
    // escaped because it becomes one segment of the path.
    engine::WebRequest request = engine::WebRequest::Get(_address.Documents() + "/" + _playersDB +
                                                         "/" + engine::EscapeUrlComponent(_uid));
    request.headers.push_back({"Authorization", BearerValue(SessionToken())});
    engine::WebRequestHandle handle = _web.Send(request);
    co_await engine::WaitUntil([&handle] { return handle.IsDone(); });
    FirestoreLoad load = ReadLoad(handle.Response());
    // The kept save wins only when strictly newer. With 7 kept and 5 in the cloud the kept one is
    // played; with 7 in both the cloud's is. A new player's 404 leaves the cloud's number at its
    // default. A faulted load is passed on as it is, since there is nothing to compare with.
    if (const auto kept = Queue().UnsentLeftOver();
        kept && !load.IsFaulted() && load.saveSequence < kept->sequence) {
        // The cloud holds an older save than the one this device could not send yet: the game
        // goes on from this device's, which its next save sends.
        Log::Warning("Playing from the save kept on this device: the cloud holds an older one");
        // Only the document is replaced. The sequence stays the cloud's, and that is what
        // ContinueFrom receives.
        load.result = protocol::EncodePlayerDocument(kept->document);
    }
    // Saves from here on go above whatever the store already holds.
    Queue().ContinueFrom(load.saveSequence);
    Log::Info("Loaded game from firestore");
    // Raised after ContinueFrom, so a handler that saves straight away is already numbered above
    // the store.
    _loadEvent.Raise(load);
}

void FirebaseFirestoreDB::SaveGameToFirestore(ISync& syncData) {
    Log::Info("Save game to firestore");
    Queue().Submit(syncData.GetSync(), SessionToken());
}

bool FirebaseFirestoreDB::IsSaveSettled() {
    return Queue().IsSettled();
}

void FirebaseFirestoreDB::DiscardUnsaved() {
    Queue().Discard();
}

bool FirebaseFirestoreDB::FlushForQuit(std::chrono::steady_clock::time_point deadline) {
    // Covers every player's queue, not just this one's.
    return _saves.FlushForQuit(deadline);
}

bool FirebaseFirestoreDB::IsSaveFailing() {
    // Before Initialize there is no uid, and asking Queue() would create a queue for the empty
    // one.
    return !_uid.empty() && Queue().IsFailing();
}

std::int64_t FirebaseFirestoreDB::SaveSequence() {
    return Queue().Sequence();
}

void FirebaseFirestoreDB::KeepThisDeviceProgress() {
    Queue().KeepThisDevice();
}

std::optional<protocol::PlayerDocument> FirebaseFirestoreDB::TakeCloudProgress() {
    return Queue().TakeCloudDocument();
}

engine::Routine FirebaseFirestoreDB::LoadOrderByDescendingLimit(
    IFirestoreDB& iFirestoreDB, const std::string& orderByDescending, int limit) {
    return Query(iFirestoreDB, {orderByDescending}, limit);
}

engine::Routine FirebaseFirestoreDB::LoadOrderByDescendingLimit(
    IFirestoreDB& iFirestoreDB, const std::string& orderByDescending1,
    const std::string& orderByDescending2, int limit) {
    return Query(iFirestoreDB, {orderByDescending1, orderByDescending2}, limit);
}

// Needs Initialize to have run, since the token is read through _auth. This part is an ordinary
// function: the request is complete before the returned routine first waits.
engine::Routine FirebaseFirestoreDB::Query(IFirestoreDB& target, std::vector<std::string> orderBy,
                                           int limit) {
    engine::WebRequest request;
    request.method = engine::WebMethod::Post;
    request.url = _address.Documents() + "/" + _playersDB + ":query";
    request.headers.push_back({"Authorization", BearerValue(_auth->SessionToken())});
    request.headers.push_back({"Content-Type", "application/json"});
    // The fields are sent as an array even when there is one, in the order given. Rows are limited
    // to those whose ban field is false.
    request.body =
        nlohmann::json{{"where", {{_ban, false}}}, {"orderBy", orderBy}, {"limit", limit}}.dump();
    // Everything is taken now: the routine runs on its caller and must not reach back here.
    return [](engine::WebClient& web, engine::WebRequest request,
              IFirestoreDB& target) -> engine::Routine {
        // The lambda captures nothing because it is a temporary: captures would be gone once Query
        // returns, while parameters live in the routine's own frame. The web client and target are
        // still references, so both must outlive the routine.
        engine::WebRequestHandle handle = web.Send(request);
        co_await engine::WaitUntil([&handle] { return handle.IsDone(); });
        const engine::WebResponse& response = handle.Response();
        if (!response.IsSuccess()) {
            Log::Error("Leaderboard query failed: " + FailureText(response));
            // Each way out calls the target exactly once, with QueryFailed or QuerySnapshot, so a
            // caller waiting on it gets an answer.
            target.QueryFailed();
            co_return;
        }
        const auto body = nlohmann::json::parse(response.body, nullptr, false);
        auto result = protocol::DecodeLeaderboardResult(body);
        if (!result) {
            Log::Error("Leaderboard answer unreadable: " + result.Error().Describe());
            target.QueryFailed();
            co_return;
        }
        Log::Info("Loaded from firestore " + std::to_string(result.Value().Rows.size()) + " rows");
        target.QuerySnapshot(result.Value());
    }(_web, std::move(request), target);
}

}  // namespace deepvein
