/*
 * Assembles the shop feature from three parts: the Shop component holding the catalogue, the two
 * popups with their openers, and the panel. The component is the base of the others, as the popups
 * read their packs from it when their templates are built.
 */
#include "game/shops/ShopFeature.h"

#include "engine/assets/TextAssets.h"
#include "engine/scene/Node.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/core/CatalogueCheck.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupTemplates.h"
#include "game/shops/PopupGemShop.h"
#include "game/shops/PopupGoldShop.h"
#include "game/shops/Shop.h"
#include "game/shops/ShopCatalogueCheck.h"
#include "game/shops/ShopPanel.h"

namespace deepvein {

Feature ShopFeature() {
    Feature feature;
    feature.name = "Shop";
    feature.components = [](const FeatureServices& services) {
        // Faulty packs are removed before the Shop takes the catalogue, because the rows later
        // keep pointers to its elements and the lists must not change after that.
        auto catalogue =
            CheckShopCatalogue(LoadCatalogue<ShopCatalogue>(services.assets, "data/shop.json"));
        services.root.AddComponent<Shop>(std::move(catalogue),
                                         services.sounds.Get(GameClip::kPurchaseFail));
    };
    feature.popups = [](PopupTemplates& popups) {
        popups.Add<PopupGoldShop>();
        popups.Add<PopupGemShop>();
        popups.Openers().goldShop = [](PopupFactory& factory) {
            factory.Open<PopupGoldShop>().Initialize(factory);
        };
        // The caller decides whether the gem shop offers the way to the gold shop; the flag is
        // passed on to Initialize unchanged.
        popups.Openers().gemShop = [](PopupFactory& factory, bool isSwitchBtn) {
            factory.Open<PopupGemShop>().Initialize(factory, isSwitchBtn);
        };
    };
    feature.panel = FeaturePanel{
        "ShopPanel", [](engine::Node& content, const UiClips&) { ShopPanel::Template(content); },
        [](engine::Node& content) {
            // The panel is built by the first callback and looked up again here, since only the
            // content node is passed; if it holds no ShopPanel, nothing is initialized.
            if (auto* panel = content.GetComponentInChildren<ShopPanel>()) {
                panel->Initialize();
            }
        }};
    return feature;
}

}  // namespace deepvein
