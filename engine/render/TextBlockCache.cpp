/*
 * Looks up layouts by the text's address and calls LayOutText only when something the layout
 * depends on differs from what the entry recorded. Get stamps the entry with the current frame,
 * and EndFrame advances that frame and sweeps out old entries. The reference Get returns must not
 * be kept past a sweep.
 */
#include "engine/render/TextBlockCache.h"

#include <cmath>

namespace deepvein::engine {
namespace {

// Two seconds at 60 fps: a text hidden for a moment keeps its layout.
constexpr std::uint64_t kKeepFrames = 120;

// Compares ownership, which still works after either owner has expired.
bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

const std::shared_ptr<const TextBlock>& TextBlockCache::Get(const TextSource& text, Vec2 box,
                                                            float scale) {
    Entry& entry = _entries[&text];
    const std::weak_ptr<const void> life = text.OwnerLife();
    const bool boxed = text.Wrap() || text.Fits();
    // A box that does not affect the layout is recorded as 0, so resizing it costs nothing.
    const int wrapWidth = boxed ? static_cast<int>(std::floor(box.x * scale)) : 0;
    const int fitHeight = text.Fits() ? static_cast<int>(std::floor(box.y * scale)) : 0;
    if (!SameOwner(entry.life, life) || entry.version != text.Version() || entry.scale != scale ||
        entry.wrapWidth != wrapWidth || entry.fitHeight != fitHeight) {
        entry.life = life;
        entry.version = text.Version();
        entry.scale = scale;
        entry.wrapWidth = wrapWidth;
        entry.fitHeight = fitHeight;
        // A null result is stored too, and is not tried again until the key changes.
        entry.block = LayOutText(text, box, scale, _measure);
        ++_layouts;
    }
    entry.lastFrame = _frame;
    return entry.block;
}

void TextBlockCache::EndFrame() {
    ++_frame;
    if (_frame % kKeepFrames != 0) {
        return;
    }
    // Sweeps run every 120 frames, so an unshown text whose node lives goes after 121 to 240
    // frames.
    std::erase_if(_entries, [this](const auto& item) {
        return _frame - item.second.lastFrame > kKeepFrames || item.second.life.expired();
    });
}

}  // namespace deepvein::engine
