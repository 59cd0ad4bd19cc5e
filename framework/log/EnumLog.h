#pragma once

#include <string_view>

namespace deepvein {

// Log levels; the numbers are the ones the game has always used.
enum class EnumLog { Info = 0, Verbose = 1, Debug = 2, Warning = 3, Error = 4, Critical = 5 };

std::string_view ToString(EnumLog level);

}  // namespace deepvein
