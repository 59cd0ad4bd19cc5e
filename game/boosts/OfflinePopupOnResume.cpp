/*
 * Opens the offline earnings popup from the server clock's delta-time event once the reported
 * seconds away reach the threshold; a shorter absence is ignored.
 */
#include "game/boosts/OfflinePopupOnResume.h"

#include "framework/server/IServer.h"
#include "game/boosts/BoostAdsAndPopups.h"

namespace deepvein {

void OfflinePopupOnResume::Follow(IServer& server, PopupFactory* popups) {
    _popups = popups;
    _resumes = server.DeltaTimeEvent().Subscribe([this](std::int64_t away) {
        if (away >= _shortest && _popups != nullptr) {
            BoostAdsAndPopups::OpenOfflineEarnings(*_popups);
        }
    });
}

}  // namespace deepvein
