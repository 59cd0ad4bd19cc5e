#pragma once

// One player's saves to the document store, sent one at a time: the newest document waiting
// replaces older ones, each send carries a higher save sequence than any before it, a failed
// send is retried with growing pauses until it succeeds or a newer document takes its place,
// and a save refused as older than the stored one waits for the player to choose a side. Saves
// go only under a session of the queue's own player: without one (the session was refused, or
// another player is signed in) they wait, kept, until that player's session is back.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/web/WebRequestHandle.h"
#include "framework/cloud/SaveConflict.h"
#include "framework/cloud/SaveJournal.h"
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

    // Failed tries in a row after which the saves count as failing.
    static constexpr int kFailuresBeforeFailing = 3;

    // `journal` may be null: nothing is kept on disk.
    SaveQueue(engine::WebClient& web, BackendAddress address, std::string uid,
              ISessionTokenSource& tokens, Clock clock,
              std::unique_ptr<SaveJournal> journal = nullptr);

    const std::string& Uid() const { return _uid; }

    // The stored save's number, as the store reported it on load; later saves go above it.
    void ContinueFrom(std::int64_t sequence);
    // Saves `document`; `sessionToken` is used when the live session is gone by the time it is
    // sent (a sign-out right after a save).
    void Submit(protocol::PlayerDocument document, std::string sessionToken);
    // Sends what is due. `flushing` skips the pauses between retries (the game is quitting).
    void Pump(bool flushing);

    // Nothing in flight and nothing waiting to be sent (a conflict, or a save waiting for its
    // player's session, counts as settled: only the player can move it on). Not before the
    // journal an earlier run left has been read and, when there was one, answered.
    bool IsSettled() const;
    // A save is kept for want of its player's session.
    bool WaitsForSession() const;
    // Drops the saves not yet sent: the player signed out leaving them unsaved.
    void Discard();
    std::int64_t Sequence() const { return _sequence; }
    // What an earlier run left in the journal, while it waits to be sent.
    std::optional<SaveJournal::Entry> UnsentLeftOver() const;

    // Raised with the save's sequence when the store has acknowledged it.
    engine::EventView<std::int64_t> SavedEvent() { return engine::EventView(_saved); }
    engine::EventView<const SaveConflict&> ConflictEvent() { return engine::EventView(_conflict); }
    // The saves keep failing: the store refused the last one outright, or the last
    // kFailuresBeforeFailing tries failed, and nothing was acknowledged since. Raised on a change.
    bool IsFailing() const { return _failing; }
    engine::EventView<bool> FailingEvent() { return engine::EventView(_failingEvent); }
    bool InConflict() const { return _conflictDocument.has_value(); }
    // The player keeps this device's progress: the waiting document is saved over the stored one.
    void KeepThisDevice();
    // The player takes the stored progress: waiting saves are dropped and the stored document is
    // handed back, for the game to load.
    std::optional<protocol::PlayerDocument> TakeCloudDocument();

private:
    struct Entry {
        protocol::PlayerDocument document;
        std::string sessionToken;
        // Left in the journal by an earlier run, sent with its own number: it goes only over
        // an older save, and a newer one in the cloud simply wins.
        std::int64_t journaled = 0;
    };

    // True once the journal has been read and what it held taken into the queue.
    bool JournalTaken();
    void SetFailing(bool failing);

    void SendNext();
    void OnSaved(const engine::WebResponse& response);
    void FetchCloud();
    void OnCloudFetched(const engine::WebResponse& response);
    void RetryLater(const std::string& reason);
    std::string Token(const std::string& fallback) const;
    // The token a send would go with now; empty when there is none it may use.
    std::string UsableToken(const std::string& fallback) const;
    std::string DocumentUrl() const;

    engine::Event<std::int64_t> _saved;
    engine::Event<const SaveConflict&> _conflict;
    engine::Event<bool> _failingEvent;
    engine::WebClient& _web;
    BackendAddress _address;
    std::string _uid;
    ISessionTokenSource& _tokens;
    Clock _clock;
    std::int64_t _sequence = 0;  // the highest number sent or reported by the store
    std::optional<Entry> _inFlight;
    std::optional<Entry> _pending;
    engine::WebRequestHandle _request;
    std::chrono::steady_clock::time_point _retryAt{};
    std::chrono::milliseconds _backoff{0};
    bool _flushing = false;
    bool _forceNext = false;
    bool _fetchingCloud = false;  // a refusal came: the stored document is wanted
    std::optional<protocol::PlayerDocument> _conflictDocument;
    std::int64_t _conflictSequence = 0;
    std::string _refusedToken;  // the store refused it: not sent with again
    std::unique_ptr<SaveJournal> _journal;
    bool _journalTaken = false;
    int _failures = 0;  // failed tries since the last acknowledgement
    bool _failing = false;
};

}  // namespace deepvein
