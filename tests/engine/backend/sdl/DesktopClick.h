#pragma once

namespace deepvein::engine {

// Plays, on the X display the window backend's window is on, what a desktop does when the player
// clicks a window that is not in front: the focus goes elsewhere first, then the window takes it
// and the click that gave it arrives at once, at window pixel (x, y). False without such a window.
bool ClickToFocus(int x, int y);

}  // namespace deepvein::engine
