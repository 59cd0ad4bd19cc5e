/*
 * Get returns the cached clip, or builds it from the worker's bytes if RenderAhead queued the
 * name, or else runs the recipe on the calling thread. The worker hands its results over only
 * through futures, so the map and the clips are touched just by the callers' thread.
 */
#include "framework/sound/synth/SoundLibrary.h"

#include <cassert>
#include <utility>

#include "engine/audio/WavClip.h"

namespace deepvein {

SoundLibrary::~SoundLibrary() = default;

void SoundLibrary::Add(std::string name, Recipe recipe) {
    [[maybe_unused]] const bool added =
        _entries.emplace(std::move(name), Entry{std::move(recipe), {}, nullptr}).second;
    assert(added && "a sound name is added once");
}

bool SoundLibrary::Has(std::string_view name) const {
    return _entries.find(name) != _entries.end();
}

std::shared_ptr<const engine::AudioClip> SoundLibrary::Get(std::string_view name) {
    const auto found = _entries.find(name);
    assert(found != _entries.end() && "no sound of that name");
    if (found == _entries.end()) {
        return nullptr;  // plays nothing, as an unset clip does
    }
    Entry& entry = found->second;
    if (entry.clip == nullptr) {
        // Taking the result blocks until it is ready and leaves the future invalid, so the clip is
        // kept for later calls.
        Bytes bytes = entry.pending.valid() ? entry.pending.get() : entry.recipe();
        entry.clip = engine::WavClip::FromBytes(found->first, std::move(bytes));
    }
    return entry.clip;
}

std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const auto& [name, entry] : _entries) {
        names.push_back(name);
    }
    return names;
}

void SoundLibrary::RenderAhead() {
    // A finished thread stays joinable until joined, so a second call does nothing; names added
    // later render in Get.
    if (_worker.joinable()) {
        return;
    }
    std::vector<std::packaged_task<Bytes()>> tasks;
    for (auto& [name, entry] : _entries) {
        if (entry.clip == nullptr && !entry.pending.valid()) {
            // The task holds its own copy of the recipe, so the worker never reads the map.
            std::packaged_task<Bytes()> task(entry.recipe);
            entry.pending = task.get_future();
            tasks.push_back(std::move(task));
        }
    }
    _worker = std::jthread([tasks = std::move(tasks)]() mutable {
        for (auto& task : tasks) {
            task();
        }
    });
}

}  // namespace deepvein
