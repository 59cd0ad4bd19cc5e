#pragma once

#include "log/LogLevel.h"

namespace deepvein {

// The game's name for the log levels.
using EnumLog = logging::LogLevel;

}  // namespace deepvein
