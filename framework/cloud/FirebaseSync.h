#pragma once

// When the game is saved: on pause and on quit once the game is fully loaded (so a pause during
// loading cannot overwrite the stored game with empty state), every half minute of play and when
// the window loses the focus while the progress has changed (so a crash loses little), on a
// manual save, and before a sign-out. Quitting waits, bounded, for the saves to be answered.

#include <optional>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class IAuthificator;
class IDocumentStore;
class ISync;

struct FirebaseSyncSettings {
    // Seconds of play between saves of a changed game; 0 turns them off.
    double autoSaveSeconds = 30.0;
};

class FirebaseSync : public engine::Component {
public:
    // How long quitting may wait for the saves to be answered.
    static constexpr double kQuitWaitSeconds = 3.0;
    static constexpr double kSignOutWaitSeconds = 5.0;

    explicit FirebaseSync(FirebaseSyncSettings settings = {}) : _settings(settings) {}

    void Initialize(IDocumentStore& db, IAuthificator& auth, ISync& data);
    // Allows the saves on pause and quit.
    void SaveAvailable() { _isAvailable = true; }
    bool IsAvailable() const { return _isAvailable; }

    // Saves now, allowed or not.
    void ManualSave();
    // Saves now, allowed or not, then signs out (which starts the game over) once the store has
    // answered the save or `kSignOutWaitSeconds` have passed: signing out ends the session the
    // save is sent with.
    void SignOutWithSave();
    // Signs out leaving the progress since the last answered save unsaved (the player agreed).
    void SignOutWithoutSave();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Save();
    // Saves unless the game is as it was at the last save, clocks aside.
    void SaveIfChanged();
    void Save(protocol::PlayerDocument document);
    engine::Routine SignOutAfterSave();

    FirebaseSyncSettings _settings;
    double _sinceSave = 0.0;  // seconds of play
    std::optional<protocol::PlayerDocument> _lastSaved;
    engine::Subscription _focus;

    IDocumentStore* _db = nullptr;
    IAuthificator* _auth = nullptr;
    ISync* _data = nullptr;
    bool _isAvailable = false;
    bool _signingOut = false;
};

}  // namespace deepvein
