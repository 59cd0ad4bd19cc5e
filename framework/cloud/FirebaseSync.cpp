/*
 * Hands the live game to the document store at the right moments and holds back sign-out and
 * quitting, for a bounded time, until the store has answered. The timer in Update and the loss of
 * focus go through SaveIfChanged, which compares with _lastSaved; pause, quit, manual save and
 * sign-out with save skip that comparison. Both ways end in Save(document), which restarts the
 * timer and remembers what was handed over. Initialize comes first, since it supplies the store,
 * the account and the game data.
 */
#include "framework/cloud/FirebaseSync.h"

#include <chrono>
#include <utility>

#include "engine/app/Engine.h"
#include "framework/auth/IAuthificator.h"
#include "framework/cloud/IDocumentStore.h"
#include "framework/cloud/ISync.h"
#include "framework/log/Log.h"

namespace deepvein {
namespace {

// The document as built once, for the store, which asks for it through ISync.
class BuiltDocument final : public ISync {
public:
    explicit BuiltDocument(protocol::PlayerDocument document) : _document(std::move(document)) {}
    protocol::PlayerDocument GetSync() override { return _document; }

private:
    protocol::PlayerDocument _document;
};

// The clocks move on by themselves; only what the player did makes a save worth sending.
bool SameProgress(protocol::PlayerDocument a, protocol::PlayerDocument b) {
    // Both documents are copies, so levelling their clocks here leaves the caller's document with
    // its real times.
    a.System.LocalTime = b.System.LocalTime = 0;
    a.System.LastGameTime = b.System.LastGameTime = {};
    a.Game.LocalTime = b.Game.LocalTime = 0;
    return a == b;
}

}  // namespace

void FirebaseSync::Initialize(IDocumentStore& db, IAuthificator& auth, ISync& data) {
    _db = &db;
    _auth = &auth;
    _data = &data;
    // A desktop player who turns to another window may not come back to this one.
    _focus = GetEngine().FocusEvent().Subscribe([this](bool focused) {
        if (!focused && _isAvailable) {
            SaveIfChanged();
        }
    });
}

void FirebaseSync::Update() {
    if (!_isAvailable || _signingOut || _settings.autoSaveSeconds <= 0.0) {
        return;
    }
    // Unscaled time keeps the interval in real seconds when the game speed changes.
    _sinceSave += GetEngine().GetTime().UnscaledDelta();
    if (_sinceSave >= _settings.autoSaveSeconds) {
        SaveIfChanged();
    }
}

void FirebaseSync::ManualSave() {
    Save();
}

void FirebaseSync::SignOutWithSave() {
    // The flag is shared with SignOutWithoutSave: the first of the two calls wins and a repeated
    // press does nothing. It also stops the timed saves in Update.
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
    // Waiting in a routine keeps the game running, unlike the blocking FlushForQuit.
    co_await engine::WaitUntil([this, deadline] {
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
        // Unsent saves are dropped while the account is still signed in, before SignOut ends the
        // session.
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
    if (!_db->FlushForQuit(deadline)) {
        Log::Warning("Quit before the cloud answered the last save");
    }
}

void FirebaseSync::Save() {
    if (_db == nullptr || _data == nullptr) {
        return;
    }
    Save(_data->GetSync());
}

void FirebaseSync::SaveIfChanged() {
    if (_db == nullptr || _data == nullptr) {
        return;
    }
    // The timer restarts even when nothing changed, so the whole document is built and compared
    // once per interval and not on every frame after it.
    _sinceSave = 0.0;
    protocol::PlayerDocument document = _data->GetSync();
    if (_lastSaved && SameProgress(*_lastSaved, document)) {
        return;
    }
    Save(std::move(document));
}

void FirebaseSync::Save(protocol::PlayerDocument document) {
    _sinceSave = 0.0;
    // Copied before the move below, and at hand-over rather than on acknowledgement: an unchanged
    // game is not handed over again while the store is still retrying.
    _lastSaved = document;
    BuiltDocument built(std::move(document));
    _db->SaveGameToFirestore(built);
}

}  // namespace deepvein
