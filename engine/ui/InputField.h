#pragma once

#include <cstddef>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RaycastTarget.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {

// An editable line of text. The backend feeds it typed text while it has the focus; the text
// widget given as the view shows the value (or the placeholder while empty).
class InputField : public Component, public RaycastTarget, public Drawable {
public:
    // A frame round the field while it has the focus.
    void Draw(DrawContext& context) override;

    const std::string& Value() const { return _text; }
    // A secret field (a password) shows one dot per character, on screen and to the driver.
    bool Secret() const { return _secret; }
    void SetSecret(bool secret);
    // The value as it may be shown: the value itself, or its dots for a secret field.
    std::string ShownValue() const;
    // Cut to the character limit; raises ValueChangedEvent when the value changes.
    void SetValue(std::string text);
    EventView<const std::string&> ValueChangedEvent() { return EventView(_valueChangedEvent); }
    // 0: no limit. Counted in characters, not bytes.
    std::size_t CharacterLimit() const { return _limit; }
    void SetCharacterLimit(std::size_t limit);
    void SetView(Text& view, std::string placeholder = {});

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool Focused() const { return _focused; }
    void Focus();
    // Typed text, a deleted last character, and the end of editing (Enter or focus lost).
    void Type(std::string_view typed);
    void Backspace();
    void Submit();
    // Raised with the value when a focused field is submitted.
    EventView<const std::string&> EndEditEvent() { return EventView(_endEditEvent); }

    bool IsRaycastTarget() const override { return true; }

protected:
    void OnDisable() override { _focused = false; }

private:
    void Show();

    std::string _text;
    std::string _placeholder;
    std::size_t _limit = 0;
    bool _interactable = true;
    bool _focused = false;
    bool _secret = false;
    Ref<Text> _view;
    Event<const std::string&> _valueChangedEvent;
    Event<const std::string&> _endEditEvent;
};

}  // namespace deepvein::engine
