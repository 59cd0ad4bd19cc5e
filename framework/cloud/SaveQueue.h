#pragma once

// One player's saves to the document store, sent one at a time: the newest document waiting
// replaces older ones, each send carries a higher save sequence than any before it, a failed
// send is retried with growing pauses until it succeeds or a newer document takes its place,
// and a save refused as older than the stored one waits for the player to choose a side.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/web/WebRequestHandle.h"
#include "framework/cloud/SaveConflict.h"
#include "framework/server/BackendAddress.h"
#include "protocol/PlayerDocument.h"

namespace deepvein::engine {
class WebClient;
struct WebResponse;
}  // namespace deepvein::engine

namespace deepvein {

class ISessionTokenSource;

class SaveQueue {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    SaveQueue(engine::WebClient& web, BackendAddress address, std::string uid,
              const ISessionTokenSource& tokens, Clock clock);

    const std::string& Uid() const { return uid_; }

    // The stored save's number, as the store reported it on load; later saves go above it.
    void ContinueFrom(std::int64_t sequence);
    // Saves `document`; `sessionToken` is used when the live session is gone by the time it is
    // sent (a sign-out right after a save).
    void Submit(protocol::PlayerDocument document, std::string sessionToken);
    // Sends what is due. `flushing` skips the pauses between retries (the game is quitting).
    void Pump(bool flushing);

    // Nothing in flight and nothing waiting to be sent (a conflict waiting counts as settled:
    // only the player can move it on).
    bool IsSettled() const;
    std::int64_t Sequence() const { return sequence_; }

    // Raised with the save's sequence when the store has acknowledged it.
    engine::EventView<std::int64_t> SavedEvent() { return engine::EventView(saved_); }
    engine::EventView<const SaveConflict&> ConflictEvent() { return engine::EventView(conflict_); }
    bool InConflict() const { return conflictDocument_.has_value(); }
    // The player keeps this device's progress: the waiting document is saved over the stored one.
    void KeepThisDevice();
    // The player takes the stored progress: waiting saves are dropped and the stored document is
    // handed back, for the game to load.
    std::optional<protocol::PlayerDocument> TakeCloudDocument();

private:
    struct Entry {
        protocol::PlayerDocument document;
        std::string sessionToken;
    };

    void SendNext();
    void OnSaved(const engine::WebResponse& response);
    void FetchCloud();
    void OnCloudFetched(const engine::WebResponse& response);
    void RetryLater(const std::string& reason);
    std::string Token(const std::string& fallback) const;
    std::string DocumentUrl() const;

    engine::Event<std::int64_t> saved_;
    engine::Event<const SaveConflict&> conflict_;
    engine::WebClient& web_;
    BackendAddress address_;
    std::string uid_;
    const ISessionTokenSource& tokens_;
    Clock clock_;
    std::int64_t sequence_ = 0;  // the highest number sent or reported by the store
    std::optional<Entry> inFlight_;
    std::optional<Entry> pending_;
    engine::WebRequestHandle request_;
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds backoff_{0};
    bool flushing_ = false;
    bool forceNext_ = false;
    bool fetchingCloud_ = false;  // a refusal came: the stored document is wanted
    std::optional<protocol::PlayerDocument> conflictDocument_;
    std::int64_t conflictSequence_ = 0;
};

}  // namespace deepvein
