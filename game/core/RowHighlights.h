#pragma once

#include <cstdint>

namespace deepvein {

// A panel whose rows the quest points at (the miners', the tools'): the panel's component
// offers it, so the quest's links find it on the panel without including its feature.
class IRowHighlights {
public:
    virtual ~IRowHighlights() = default;
    // Brings row `index` into view (0 is the top) and flashes what it holds.
    virtual void HighlightRow(std::int32_t index) = 0;
};

}  // namespace deepvein
