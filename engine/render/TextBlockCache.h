#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/TextBlock.h"

namespace deepvein::engine {

// The laid-out text of each text widget, laid out again only when the text's version, the window
// scale or the box it is laid out in changes; texts not shown for a while are forgotten.
class TextBlockCache {
public:
    explicit TextBlockCache(TextMeasure& measure) : _measure(measure) {}

    // Null for a text that shows nothing.
    const std::shared_ptr<const TextBlock>& Get(const TextSource& text, Vec2 box, float scale);
    // Once a frame: forgets the texts that were not shown lately.
    void EndFrame();

    std::size_t Size() const { return _entries.size(); }
    TextMeasure& Measure() { return _measure; }
    // How many times a text was laid out, for benchmarks and tests.
    std::uint64_t Layouts() const { return _layouts; }

private:
    struct Entry {
        std::weak_ptr<const void> life;  // the text's node: a new text at the same address differs
        std::uint64_t version = 0;
        float scale = 0.0f;
        int wrapWidth = 0;
        int fitHeight = 0;  // the box's height, for a text that fits into it
        std::uint64_t lastFrame = 0;
        std::shared_ptr<const TextBlock> block;
    };

    TextMeasure& _measure;
    std::unordered_map<const TextSource*, Entry> _entries;
    std::uint64_t _frame = 0;
    std::uint64_t _layouts = 0;
};

}  // namespace deepvein::engine
