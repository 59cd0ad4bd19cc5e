#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/TextSource.h"

namespace deepvein::engine {

// A text widget laid out in its font at a window scale: its lines of coloured pieces (in window
// pixels), its measured size and the look it is drawn with. Made when the text changes and shared,
// unchanged, by every frame that shows it, so a kept draw list still reads it after the widget has
// gone.
struct TextBlock {
    std::string text;       // as shown: tags removed, upper-cased if asked
    float fontSize = 0.0f;  // canvas pixels: the widget's, or less where it shrank to fit
    FontSpec font;          // at the window scale
    FontMetrics metrics;
    TextAlignment alignment = TextAlignment::Center;
    std::vector<TextLine> lines;
    int width = 0;       // window pixels: the widest line
    int height = 0;      // window pixels: the first line's height and the skips to the others
    float scale = 1.0f;  // window pixels per canvas pixel it was laid out at
    // Fitting could not shrink it enough: lines were cut with "…" or dropped, so what is drawn
    // no longer says all of the text.
    bool cut = false;
    bool mayBeCut = false;  // the widget accepts the cut (TextSource::MayBeCut)
    Color outlineColor;
    float outlineWidth = 0.0f;  // canvas pixels
    Color shadowColor;
    Vec2 shadowOffset;  // canvas pixels

    // The letters' box in canvas pixels, at the node's unscaled size.
    Vec2 Size() const {
        return {static_cast<float>(width) / scale, static_cast<float>(height) / scale};
    }
};

// Lays out `text` at `scale` window pixels per canvas pixel in a `box` of canvas pixels: wrapping
// at its width when the widget wraps, and fitting into it when the widget fits. Null when it shows
// nothing (empty, or no font).
std::shared_ptr<const TextBlock> LayOutText(const TextSource& text, Vec2 box, float scale,
                                            TextMeasure& measure);

}  // namespace deepvein::engine
