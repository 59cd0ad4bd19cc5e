/*
 * Checks the ore's values field by field, then those of the nested multiplier bar through a check
 * of its own, so a refusal can name the member and the gradient key at fault.
 */
#include "game/ores/OreSettings.h"

#include "game/core/CatalogueCheck.h"

namespace deepvein {

void Check(const OreSettings& catalogue, const CatalogueCheck& check) {
    // A tap takes the next text and collider of their pools.
    check.AtLeast("TextCount", catalogue.TextCount, 1);
    check.AtLeast("ColliderCount", catalogue.ColliderCount, 1);
    check.Bounds("MinRange and MaxRange", std::vector{catalogue.MinRange, catalogue.MaxRange},
                 true);
    check.Colour("DefaultColor", catalogue.DefaultColor);
    check.Colour("DoubledColor", catalogue.DoubledColor);
    check.Positive("TextSize", catalogue.TextSize);
    check.Positive("ColliderLifetime", catalogue.ColliderLifetime);
    check.Positive("ColliderRadius", catalogue.ColliderRadius);
    // Zero is accepted here, unlike for the collider's lifetime.
    check.AtLeast("TapImgDelay", catalogue.TapImgDelay, 0);
    const TapMultiplierBarSettings& bar = catalogue.MultiplierBar;
    const CatalogueCheck barCheck = check.Member("MultiplierBar");
    barCheck.AtLeast("GradientCount", bar.GradientCount, 1);  // divides the multiplier
    barCheck.Positive("TextSize", bar.TextSize);
    barCheck.NotEmpty("Gradient", bar.Gradient.size());
    for (std::size_t i = 0; i < bar.Gradient.size(); ++i) {
        const CatalogueCheck key = barCheck.Item("Gradient", i);
        // Times may repeat but not fall: 0, 0.5, 0.5, 1 passes, while 0.4 after 0.5 is refused.
        // Together with the test below, this keeps each key between 0 and 1.
        key.AtLeast("Time", bar.Gradient[i].Time, i == 0 ? 0.0 : bar.Gradient[i - 1].Time);
        if (bar.Gradient[i].Time > 1.0f) {
            key.Refuse("Time", "is past 1, the gradient's end");
        }
        key.Colour("Color", bar.Gradient[i].Color);
    }
}

}  // namespace deepvein
