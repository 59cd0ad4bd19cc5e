#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/scene/Scene.h"
#include "game/core/ProgrammerError.h"
#include "game/kit/UiClips.h"
#include "game/popups/PopupOpeners.h"

namespace deepvein {

// What the factory builds popups from, by popup class: the layer's own popups and those every
// feature registers. Each popup class names its template next to itself (T::Template(clips)).
class PopupTemplates {
public:
    explicit PopupTemplates(UiClips clips = {}) : _clips(std::move(clips)) {}

    // Registers T with its own template, playing the layer's clips.
    template <class T>
    void Add() {
        Add<T>([clips = _clips] { return T::Template(clips); });
    }
    // Registers T with `build`. Registering a class twice is a programmer error.
    template <class T>
    void Add(engine::Template build) {
        if (!_templates.emplace(std::type_index(typeid(T)), std::move(build)).second) {
            ProgrammerError(std::string("popup registered twice: ") + typeid(T).name());
        }
    }

    // The template registered for `type`, or null.
    const engine::Template* Find(std::type_index type) const {
        const auto found = _templates.find(type);
        return found == _templates.end() ? nullptr : &found->second;
    }
    const UiClips& Clips() const { return _clips; }
    // The named operations of the features' popups, set as the features register them.
    PopupOpeners& Openers() { return _openers; }
    const PopupOpeners& Openers() const { return _openers; }
    // Every registered template, in no particular order.
    template <class F>
    void ForEach(F visit) const {
        for (const auto& [type, build] : _templates) {
            visit(type, build);
        }
    }

    // The layer's own popups, which the start-up and every feature may open: the errors, the
    // connection and update popups, the reward and the confirmation.
    static PopupTemplates Standard(const UiClips& clips);

private:
    UiClips _clips;
    PopupOpeners _openers;
    std::unordered_map<std::type_index, engine::Template> _templates;
};

}  // namespace deepvein
