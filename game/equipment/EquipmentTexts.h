#pragma once

#include <string>

namespace deepvein {

class Localization;
struct EquipmentData;

// The texts a piece is shown with, in the current language: its name, and its description with
// the bonus in place of "{0}".
namespace equipment_texts {

std::string Name(const Localization& lang, const EquipmentData& data);
std::string Description(const Localization& lang, const EquipmentData& data);

}  // namespace equipment_texts
}  // namespace deepvein
