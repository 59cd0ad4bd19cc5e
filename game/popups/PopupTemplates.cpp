/*
 * Fills a new registry with the layer's own popups, each built by its class's Template with the
 * given clips. A class must be listed once, since a repeat is a programmer error.
 */
#include "game/popups/PopupTemplates.h"

#include "game/popups/PopupConfirmation.h"
#include "game/popups/PopupError.h"
#include "game/popups/PopupErrorSkip.h"
#include "game/popups/PopupReward.h"
#include "game/popups/PopupServerConnectionError.h"
#include "game/popups/PopupStartFailure.h"
#include "game/popups/PopupUpdateGame.h"

namespace deepvein {

PopupTemplates PopupTemplates::Standard(const UiClips& clips) {
    PopupTemplates templates(clips);
    templates.Add<PopupServerConnectionError>();
    templates.Add<PopupError>();
    templates.Add<PopupStartFailure>();
    templates.Add<PopupErrorSkip>();
    templates.Add<PopupUpdateGame>();
    templates.Add<PopupReward>();
    templates.Add<PopupConfirmation>();
    // The openers are still unset here; the features fill them in.
    return templates;
}

}  // namespace deepvein
