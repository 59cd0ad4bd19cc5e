#pragma once

// When the game is saved: on pause and on quit once the game is fully loaded (so a pause during
// loading cannot overwrite the stored game with empty state), on a manual save, and before a
// sign-out. Quitting waits, bounded, for the saves to be answered.

#include "engine/scene/Component.h"

namespace deepvein {

class IAuthificator;
class IDocumentStore;
class ISync;

class FirebaseSync : public engine::Component {
public:
    // How long quitting may wait for the saves to be answered.
    static constexpr double kQuitWaitSeconds = 3.0;

    void Initialize(IDocumentStore& db, IAuthificator& auth, ISync& data);
    // Allows the saves on pause and quit.
    void SaveAvailable() { _isAvailable = true; }
    bool IsAvailable() const { return _isAvailable; }

    // Saves now, allowed or not.
    void ManualSave();
    // Saves now, allowed or not, then signs out (which starts the game over).
    void SignOutWithSave();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Save();

    IDocumentStore* _db = nullptr;
    IAuthificator* _auth = nullptr;
    ISync* _data = nullptr;
    bool _isAvailable = false;
};

}  // namespace deepvein
