/*
 * Adds SDL's last error to the caller's words and throws.
 */
#include "engine/backend/sdl/SdlError.h"

#include <SDL.h>

namespace deepvein::engine {

void ThrowSdlError(const std::string& what) {
    throw SdlError(what + ": " + SDL_GetError());
}

}  // namespace deepvein::engine
