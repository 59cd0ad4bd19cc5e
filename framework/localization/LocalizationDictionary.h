#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

// One entry of a language table: {"Key": ..., "Value": ...}.
struct LocalizationItem {
    std::string Key;
    std::string Value;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"Key", &LocalizationItem::Key},
                          engine::JsonField{"Value", &LocalizationItem::Value}};
    }
};

// A language table as shipped: {"Items": [...]}.
struct LocalizationDictionary {
    std::vector<LocalizationItem> Items;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"Items", &LocalizationDictionary::Items}};
    }
};

}  // namespace deepvein
