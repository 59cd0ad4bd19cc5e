#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "game/kit/Box.h"

namespace deepvein::ui {

// How much of a row's width or a column's height a child takes: a fixed length in canvas pixels,
// or a weighted share of what the fixed lengths and the gaps leave.
struct Length {
    float fixed = 0.0f;
    float weight = 0.0f;
};
constexpr Length Fixed(float pixels) {
    return {pixels, 0.0f};
}
constexpr Length Flex(float weight = 1.0f) {
    return {0.0f, weight};
}

// The room a row or a column keeps around its children and between two neighbours.
struct Spacing {
    Insets padding{};
    float gap = 0.0f;
};

enum class Axis { Horizontal, Vertical };

// Cuts `box` (less its padding) along `axis` into one rectangle a length, in order, each
// spanning the whole other axis. Fixed lengths that do not fit are a mistake in the template:
// it asserts, and otherwise shrinks them alike so they stay inside the box (flexible ones get
// nothing then).
void Divide(engine::Rect box, Axis axis, Spacing spacing, std::span<const Length> lengths,
            std::span<engine::Rect> out);

template <std::size_t N>
std::array<Box, N> Line(Box box, Axis axis, Spacing spacing, const Length (&lengths)[N]) {
    std::array<engine::Rect, N> rects{};
    Divide(box.Rect(), axis, spacing, lengths, rects);
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Box, N>{Box(box.Node(), rects[I])...};
    }
    (std::make_index_sequence<N>{});
}

// Children side by side from the left, dividing the width:
//     const auto [icon, amount, plus] = ui::Row(bar, {.gap = 8}, {Fixed(48), Flex(), Fixed(40)});
template <std::size_t N>
std::array<Box, N> Row(Box box, Spacing spacing, const Length (&lengths)[N]) {
    return Line(box, Axis::Horizontal, spacing, lengths);
}

// Children one under the other from the top, dividing the height.
template <std::size_t N>
std::array<Box, N> Column(Box box, Spacing spacing, const Length (&lengths)[N]) {
    return Line(box, Axis::Vertical, spacing, lengths);
}

// `count` equal cells side by side, for rows whose length is known only when they are built.
std::vector<Box> EqualRow(Box box, std::size_t count, Spacing spacing);

}  // namespace deepvein::ui
