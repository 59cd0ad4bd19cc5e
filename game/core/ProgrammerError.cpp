/*
 * The message is logged first because abort ends the process immediately.
 */
#include "game/core/ProgrammerError.h"

#include <cstdlib>

#include "framework/log/Log.h"

namespace deepvein {

void ProgrammerError(std::string_view what) {
    Log::Critical(what);
    std::abort();
}

}  // namespace deepvein
