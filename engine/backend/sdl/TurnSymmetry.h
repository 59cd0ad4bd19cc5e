#pragma once

#include <SDL.h>

namespace deepvein::engine {

// Whether an image looks the same turned by any angle about its centre (a round glow, a disc):
// its pixels compared with copies of itself turned by a few unrelated angles, allowing the small
// differences of smoothing. Such an image is drawn upright at every angle: the same picture, at a
// fraction of a turned copy's cost.
bool LooksTheSameTurned(SDL_Surface* image);

}  // namespace deepvein::engine
