#pragma once

namespace deepvein::engine {

// The keys a text field answers, as a backend hands them over whatever its keyboard codes.
enum class EditKey {
    Left,
    Right,
    Home,
    End,
    Backspace,
    Delete,
    Enter,    // submits
    Escape,   // cancels
    Tab,      // to the next field
    BackTab,  // Shift+Tab: to the previous field
};

}  // namespace deepvein::engine
