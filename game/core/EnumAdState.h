#pragma once

namespace deepvein {

// Whether a video format has a video ready to show.
enum class EnumAdState : int { Loading = 0, Loaded = 1 };

}  // namespace deepvein
