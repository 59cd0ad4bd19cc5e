/*
 * Passes text between the engine and the desktop clipboard, copying it both ways; a failed write
 * is only logged.
 */
#include "engine/backend/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/EngineLog.h"

namespace deepvein::engine {

std::string SdlClipboard::Text() const {
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    // SDL allocated the text, so SDL frees it, once copied.
    SDL_free(text);
    return copy;
}

void SdlClipboard::SetText(std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        EngineLog::Warning(std::string("The clipboard could not be set: ") + SDL_GetError());
    }
}

}  // namespace deepvein::engine
