#pragma once

namespace deepvein::engine {

// A window's place on the desktop, in screen coordinates.
struct WindowBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowBox&, const WindowBox&) = default;
};

// How far a window's frame (title bar, borders) reaches past its inside.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Where a window asking for `width` x `height` opens on a display whose usable area (without
// panels and docks) is `usable`: as asked when it fits with its frame, else shrunk to fit keeping
// its shape; centred in that area.
WindowBox FitWindow(int width, int height, const WindowBox& usable, const WindowFrame& frame);

}  // namespace deepvein::engine
