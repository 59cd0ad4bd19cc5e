/*
 * Registers the offline earnings through two callbacks: one puts an OfflineOffer with the loaded
 * settings on the game root, the other adds the popup and its opener. The popup reads its factors
 * from that component, which must therefore exist before the opener is used.
 */
#include "game/offline/OfflineFeature.h"

#include "engine/assets/TextAssets.h"
#include "engine/scene/Node.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/core/CatalogueCheck.h"
#include "game/offline/OfflineOffer.h"
#include "game/offline/PopupOfflineEarnings.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupTemplates.h"

namespace deepvein {

Feature OfflineFeature() {
    Feature feature;
    feature.name = "Offline";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<OfflineOffer>(
            LoadCatalogue<OfflineSettings>(services.assets, "data/offline.json"),
            services.sounds.Get(GameClip::kPurchaseFail));
    };
    feature.popups = [](PopupTemplates& popups) {
        popups.Add<PopupOfflineEarnings>();
        // Opening and initializing go together, since Initialize fills the rows or closes the
        // popup when there is no profit.
        popups.Openers().offlineEarnings = [](PopupFactory& factory) {
            factory.Open<PopupOfflineEarnings>().Initialize();
        };
    };
    return feature;
}

}  // namespace deepvein
