/*
 * Looks up a piece's texts by the localization keys in its data.
 */
#include "game/equipment/EquipmentTexts.h"

#include "framework/localization/Localization.h"
#include "game/equipment/EquipmentData.h"

namespace deepvein::equipment_texts {

std::string Name(const Localization& lang, const EquipmentData& data) {
    return lang.GetLocalized(data.Name);
}

std::string Description(const Localization& lang, const EquipmentData& data) {
    std::string text = lang.GetLocalized(data.Description);
    const std::string bonus = std::to_string(data.Bonus);
    constexpr std::string_view kSlot = "{0}";
    // The search resumes after the inserted digits, so the loop moves on past each replacement;
    // with a bonus of 2, "x{0}, {0}" becomes "x2, 2".
    for (std::size_t at = text.find(kSlot); at != std::string::npos;
         at = text.find(kSlot, at + bonus.size())) {
        text.replace(at, kSlot.size(), bonus);
    }
    return text;
}

}  // namespace deepvein::equipment_texts
