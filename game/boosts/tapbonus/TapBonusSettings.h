#pragma once

#include <string>
#include <tuple>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

class CatalogueCheck;

// The falling gold bonus's settings (assets/data/tapbonus.json): how long it stays, its size,
// where it starts and how it falls.
struct TapBonusSettings {
    std::string Icon;
    float Lifetime = 0.0f;      // seconds uncaught, and seconds the amount shows after a catch
    float Size = 0.0f;          // side of the icon and of the catch box, in layout units
    float StartY = 0.0f;        // top of a new bonus, from the top of its parent
    float GravityScale = 0.0f;  // of the world's gravity
    float StartSpeed = 0.0f;    // downwards, layout units per second
    float LabelSize = 0.0f;     // type size of the amount label

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Icon", &TapBonusSettings::Icon},
                          JsonField{"Lifetime", &TapBonusSettings::Lifetime},
                          JsonField{"Size", &TapBonusSettings::Size},
                          JsonField{"StartY", &TapBonusSettings::StartY},
                          JsonField{"GravityScale", &TapBonusSettings::GravityScale},
                          JsonField{"StartSpeed", &TapBonusSettings::StartSpeed},
                          JsonField{"LabelSize", &TapBonusSettings::LabelSize}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const TapBonusSettings& catalogue, const CatalogueCheck& check);

}  // namespace deepvein
