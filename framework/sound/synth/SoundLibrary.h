#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace deepvein {

// Clips that code makes instead of reading files: each name has a recipe giving WAV bytes,
// rendered on first use and shared from then on, so a sound nobody plays costs nothing.
// RenderAhead moves the rendering off the main thread while the game is still loading.
class SoundLibrary {
public:
    using Bytes = std::vector<std::uint8_t>;
    // A pure function: it may run on a worker thread.
    using Recipe = std::function<Bytes()>;

    SoundLibrary() = default;
    SoundLibrary(SoundLibrary&&) = default;
    SoundLibrary& operator=(SoundLibrary&&) = default;
    ~SoundLibrary();

    // A name is added once; the recipe runs at the first Get (or in RenderAhead).
    void Add(std::string name, Recipe recipe);
    bool Has(std::string_view name) const;
    // The clip (its id is the name, its WAV bytes reach the window backend); the same pointer
    // every time. Waits for a render that RenderAhead has started.
    std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
    std::vector<std::string> Names() const;

    // Renders every clip not yet made on one worker thread, in name order; call it once at
    // launch so the first Get finds its bytes ready.
    void RenderAhead();

private:
    struct Entry {
        Recipe recipe;
        std::future<Bytes> pending;  // valid while RenderAhead's worker owns the render
        std::shared_ptr<const engine::AudioClip> clip;
    };
    std::map<std::string, Entry, std::less<>> _entries;
    std::jthread _worker;  // last: joined before the entries go
};

}  // namespace deepvein
