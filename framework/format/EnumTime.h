#pragma once

namespace deepvein {

// The largest unit a duration text shows.
enum class EnumTime { Days = 0, Hours = 1, Minutes = 2, Seconds = 3 };

}  // namespace deepvein
