#pragma once

namespace deepvein::engine {

// How much of an image is drawn when its fill amount is below 1. The draw list and the painters
// read it as the image widget sets it.
enum class FillMethod {
    None,        // always whole
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // clockwise from the top, like a clock hand
};

}  // namespace deepvein::engine
