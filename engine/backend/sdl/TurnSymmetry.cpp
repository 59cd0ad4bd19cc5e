/*
 * Tests round images by turning them in memory. For a few angles, each pixel read with At is
 * compared with the point that lands on it, which Sample blends from four At reads. One channel
 * too far off settles the answer as no, so a yes costs a full pass over the image per angle.
 */
#include "engine/backend/sdl/TurnSymmetry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace deepvein::engine {
namespace {

// The largest difference a turned copy may show in any channel (of 255, colours weighted by
// their opacity): bilinear smoothing of a soft image stays well inside it, a drawn edge does not.
constexpr int kTolerance = 6;
// Smaller images are cheap to turn anyway.
constexpr int kSmallest = 32;

struct Rgba {
    float r, g, b, a;  // colours weighted by opacity, 0..255
};

// Outside the image counts as fully clear, so Sample may read past the edges. Weighting makes
// hidden colour harmless: red 200 at alpha 51 becomes 40, at alpha 0 it becomes 0.
Rgba At(const std::uint8_t* pixels, int pitch, int size, int x, int y) {
    if (x < 0 || y < 0 || x >= size || y >= size) {
        return {0, 0, 0, 0};
    }
    const std::uint8_t* p = pixels + y * pitch + x * 4;
    const float a = p[3] / 255.0f;
    return {p[0] * a, p[1] * a, p[2] * a, static_cast<float>(p[3])};
}

// The image between pixel centres, as a smoothing renderer samples it.
Rgba Sample(const std::uint8_t* pixels, int pitch, int size, float x, float y) {
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    // Floor rather than a plain cast, which rounds towards zero: x = 0.2 gives fx = -0.3, so x0 =
    // -1 and tx = 0.7, keeping the blend weights within 0..1.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const Rgba a = At(pixels, pitch, size, x0, y0);
    const Rgba b = At(pixels, pitch, size, x0 + 1, y0);
    const Rgba c = At(pixels, pitch, size, x0, y0 + 1);
    const Rgba d = At(pixels, pitch, size, x0 + 1, y0 + 1);
    const auto mix = [&](float Rgba::*channel) {
        const float top = a.*channel + (b.*channel - a.*channel) * tx;
        const float bottom = c.*channel + (d.*channel - c.*channel) * tx;
        return top + (bottom - top) * ty;
    };
    return {mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b), mix(&Rgba::a)};
}

}  // namespace

bool LooksTheSameTurned(SDL_Surface* image) {
    if (image == nullptr || image->w != image->h || image->w < kSmallest) {
        return false;
    }
    // RGBA32 fixes the byte order as r, g, b, a on every platform, which At relies on.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        return false;
    }
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    const int pitch = rgba->pitch;
    const int size = rgba->w;
    const float centre = static_cast<float>(size) * 0.5f;
    bool same = true;
    // No quarter turns here: a plain square would match itself at 90 degrees.
    for (const float degrees : {17.0f, 45.0f, 131.0f}) {
        const float radians = degrees * 3.14159265f / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        for (int y = 0; same && y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Rgba upright = At(pixels, pitch, size, x, y);
                const float dx = static_cast<float>(x) + 0.5f - centre;
                const float dy = static_cast<float>(y) + 0.5f - centre;
                // Turning keeps the distance to the centre. In a 32-pixel image, corner pixel (0,
                // 0) at 45 degrees samples about (-5.9, 16), which is outside and clear, so an
                // opaque corner fails.
                const Rgba turned =
                    Sample(pixels, pitch, size, centre + dx * c + dy * s, centre - dx * s + dy * c);
                const float worst =
                    std::max({std::fabs(upright.r - turned.r), std::fabs(upright.g - turned.g),
                              std::fabs(upright.b - turned.b), std::fabs(upright.a - turned.a)});
                if (worst > kTolerance) {
                    same = false;
                    break;
                }
            }
        }
    }
    SDL_UnlockSurface(rgba.get());
    return same;
}

}  // namespace deepvein::engine
