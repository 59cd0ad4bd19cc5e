#include "framework/cloud/FirebaseSync.h"

#include <chrono>

#include "framework/auth/FirebaseAuthificator.h"
#include "framework/cloud/CloudSaves.h"
#include "framework/cloud/FirebaseFirestoreDB.h"
#include "framework/log/Log.h"

namespace deepvein {

void FirebaseSync::Initialize(FirebaseFirestoreDB& db, FirebaseAuthificator& auth, ISync& data) {
    db_ = &db;
    auth_ = &auth;
    data_ = &data;
}

void FirebaseSync::ManualSave() {
    Save();
}

void FirebaseSync::SignOutWithSave() {
    // The save queue outlives the scene, so the save still goes through after the reload.
    Save();
    auth_->SignOut();
}

void FirebaseSync::OnApplicationPause(bool paused) {
    if (paused && isAvailable_) {
        Save();
    }
}

void FirebaseSync::OnApplicationQuit() {
    if (isAvailable_) {
        Save();
    }
    if (db_ == nullptr) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(kQuitWaitSeconds));
    if (!db_->Saves().FlushForQuit(deadline)) {
        Log::Warning("Quit before the cloud answered the last save");
    }
}

void FirebaseSync::Save() {
    if (db_ == nullptr || data_ == nullptr) {
        return;
    }
    db_->SaveGameToFirestore(*data_);
}

}  // namespace deepvein
