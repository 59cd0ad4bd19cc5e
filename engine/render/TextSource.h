#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/TextRun.h"

namespace deepvein::engine {

enum class TextAlignment { Left, Center, Right };

// What the draw list lays out of a text: its coloured runs and its look. The text widget is
// one; the renderer sees only this, so it does not depend on the widgets drawn through it.
class TextSource {
public:
    virtual ~TextSource() = default;

    // What is shown: tags removed, upper-cased if asked.
    virtual std::string DisplayedText() const = 0;
    // Coloured runs of the shown text.
    virtual const std::vector<TextRun>& Runs() const = 0;
    virtual const Color& GetColor() const = 0;
    virtual float FontSize() const = 0;
    virtual TextAlignment Alignment() const = 0;
    virtual bool Bold() const = 0;
    virtual bool Wrap() const = 0;
    virtual bool Fits() const = 0;
    virtual bool MayBeCut() const = 0;
    virtual float MinFontSize() const = 0;
    virtual float Padding() const = 0;
    virtual const Color& OutlineColor() const = 0;
    virtual float OutlineWidth() const = 0;
    virtual const Color& ShadowColor() const = 0;
    virtual Vec2 ShadowOffset() const = 0;
    // Changes whenever anything that is drawn changes: a cached layout is reused while it holds.
    virtual std::uint64_t Version() const = 0;
    // Expires with the text's owner: a new text at the same address is not the old one.
    virtual std::weak_ptr<const void> OwnerLife() const = 0;
};

}  // namespace deepvein::engine
