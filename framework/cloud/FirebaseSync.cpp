/*
 * Decides when the game's data is saved and how long a sign-out or a quit waits for the cloud.
 * Pause and quit save only while _isAvailable is set; a sign-out either saves and waits in a
 * routine, or drops the waiting save. Quitting blocks instead, since it cannot count on later
 * frames to finish a routine.
 */
#include "framework/cloud/FirebaseSync.h"

#include <chrono>
#include <utility>

#include "framework/auth/IAuthificator.h"
#include "framework/cloud/IDocumentStore.h"
#include "framework/log/Log.h"

namespace deepvein {

void FirebaseSync::Initialize(IDocumentStore& db, IAuthificator& auth, ISync& data) {
    _db = &db;
    _auth = &auth;
    _data = &data;
}

void FirebaseSync::ManualSave() {
    Save();
}

void FirebaseSync::SignOutWithSave() {
    // exchange sets the flag and returns its old value, so a second request, of either kind, stops
    // here.
    if (std::exchange(_signingOut, true)) {
        return;
    }
    Save();
    StartRoutine(SignOutAfterSave());
}

engine::Routine FirebaseSync::SignOutAfterSave() {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(kSignOutWaitSeconds));
    co_await engine::WaitUntil([this, deadline] {
        // Whichever comes first ends the wait; the sign-out then goes ahead even if the cloud has
        // not answered.
        return _db == nullptr || _db->IsSaveSettled() ||
               std::chrono::steady_clock::now() >= deadline;
    });
    if (_db != nullptr && !_db->IsSaveSettled()) {
        Log::Warning("Signing out before the cloud answered the last save");
    }
    _auth->SignOut();
}

void FirebaseSync::SignOutWithoutSave() {
    if (std::exchange(_signingOut, true)) {
        return;
    }
    Log::Warning("Signing out with the progress left unsaved");
    if (_db != nullptr) {
        // Must precede the sign-out: the queue outlives the scene and could otherwise still send
        // the save.
        _db->DiscardUnsaved();
    }
    _auth->SignOut();
}

void FirebaseSync::OnApplicationPause(bool paused) {
    if (paused && _isAvailable) {
        Save();
    }
}

void FirebaseSync::OnApplicationQuit() {
    if (_isAvailable) {
        Save();
    }
    if (_db == nullptr) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(kQuitWaitSeconds));
    // The save above is already queued, so this flush covers it.
    if (!_db->FlushForQuit(deadline)) {
        Log::Warning("Quit before the cloud answered the last save");
    }
}

void FirebaseSync::Save() {
    if (_db == nullptr || _data == nullptr) {
        return;
    }
    _db->SaveGameToFirestore(*_data);
}

}  // namespace deepvein
