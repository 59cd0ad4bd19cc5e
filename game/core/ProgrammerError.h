#pragma once

#include <string_view>

namespace deepvein {

// Stops the game on a mistake in its own code (an unregistered popup, a feature component that
// was never added): logs it at Critical level and aborts, in every build, rather than carry on
// with a null that would crash later somewhere less telling.
[[noreturn]] void ProgrammerError(std::string_view what);

}  // namespace deepvein
