#include "framework/sound/synth/SoundLibrary.h"

#include <cassert>
#include <utility>

#include "engine/audio/WavClip.h"

namespace deepvein {

SoundLibrary::~SoundLibrary() = default;

void SoundLibrary::Add(std::string name, Recipe recipe) {
    [[maybe_unused]] const bool added =
        entries_.emplace(std::move(name), Entry{std::move(recipe), {}, nullptr}).second;
    assert(added && "a sound name is added once");
}

bool SoundLibrary::Has(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

std::shared_ptr<const engine::AudioClip> SoundLibrary::Get(std::string_view name) {
    const auto found = entries_.find(name);
    assert(found != entries_.end() && "no sound of that name");
    if (found == entries_.end()) {
        return nullptr;  // plays nothing, as an unset clip does
    }
    Entry& entry = found->second;
    if (entry.clip == nullptr) {
        Bytes bytes = entry.pending.valid() ? entry.pending.get() : entry.recipe();
        entry.clip = engine::WavClip::FromBytes(found->first, std::move(bytes));
    }
    return entry.clip;
}

std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) {
        names.push_back(name);
    }
    return names;
}

void SoundLibrary::RenderAhead() {
    if (worker_.joinable()) {
        return;
    }
    std::vector<std::packaged_task<Bytes()>> tasks;
    for (auto& [name, entry] : entries_) {
        if (entry.clip == nullptr && !entry.pending.valid()) {
            std::packaged_task<Bytes()> task(entry.recipe);
            entry.pending = task.get_future();
            tasks.push_back(std::move(task));
        }
    }
    worker_ = std::jthread([tasks = std::move(tasks)]() mutable {
        for (auto& task : tasks) {
            task();
        }
    });
}

}  // namespace deepvein
