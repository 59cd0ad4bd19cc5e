#pragma once

namespace deepvein {

// How a web API request ended, as the callers see it.
enum class EnumServerState { Error = 0, Connected = 1 };

}  // namespace deepvein
