#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/input/EditKey.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RaycastTarget.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {

// An editable line of text with a caret. The backend feeds it typed text and editing keys while
// it has the focus, which one field of the scene has at a time; the text widget given as the
// view shows the value (or the placeholder while empty), scrolled so the caret stays in sight.
class InputField : public Component, public RaycastTarget, public Drawable {
public:
    // The caret's blink: shown, then hidden, this long each.
    static constexpr double kBlinkSeconds = 0.5;

    // The value's part that fits the view, before the view draws.
    void Draw(DrawContext& context) override;
    // The focus frame and the caret, over the view.
    void DrawOver(DrawContext& context) override;

    const std::string& Value() const { return _text; }
    // A secret field (a password) shows one dot per character, on screen and to the driver.
    bool Secret() const { return _secret; }
    void SetSecret(bool secret);
    // The value as it may be shown: the value itself, or its dots for a secret field.
    std::string ShownValue() const;
    // Cut to the character limit, the caret at its end; raises ValueChangedEvent when the value
    // changes.
    void SetValue(std::string text);
    EventView<const std::string&> ValueChangedEvent() { return EventView(_valueChangedEvent); }
    // 0: no limit. Counted in characters, not bytes; typing and pasting stop at it.
    std::size_t CharacterLimit() const { return _limit; }
    void SetCharacterLimit(std::size_t limit);
    void SetView(Text& view, std::string placeholder = {});

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool Focused() const { return _focused; }
    // Takes the focus from whichever field of the scene had it.
    void Focus();
    // Where typing goes: a byte offset into the value, always at a character's start.
    std::size_t Caret() const { return _caret; }

    // Typed or pasted text, at the caret; line breaks and tabs become spaces.
    void Type(std::string_view typed);
    // Deletes the character before the caret.
    void Backspace();
    // An editing key: caret moves, deletes, Enter (Submit), Escape (Cancel), Tab and Shift+Tab
    // (the focus to the next or previous field of the scene).
    void Press(EditKey key);
    // Enter: raises SubmitEvent, then ends editing.
    void Submit();
    // Escape: raises CancelEvent, then ends editing.
    void Cancel();
    EventView<const std::string&> SubmitEvent() { return EventView(_submitEvent); }
    EventView<> CancelEvent() { return EventView(_cancelEvent); }
    // Raised with the value when a focused field stops being edited: submitted, cancelled, or
    // the focus gone to another field.
    EventView<const std::string&> EndEditEvent() { return EventView(_endEditEvent); }

    bool IsRaycastTarget() const override { return true; }

protected:
    void OnDisable() override { _focused = false; }

private:
    void Show();
    void Edited(std::string text, std::size_t caret);
    void Blur();
    void MoveFocus(bool forward);
    // Restarts the blink, so the caret shows while the player works.
    void Woken();
    double Now() const;

    std::string _text;
    std::string _placeholder;
    std::size_t _limit = 0;
    std::size_t _caret = 0;
    bool _interactable = true;
    bool _focused = false;
    bool _secret = false;
    double _blinkFrom = 0.0;
    // The shown value's first byte in the view, and what the view was fitted for.
    std::size_t _scroll = 0;
    std::string _fittedShown;
    std::size_t _fittedCaret = 0;
    float _fittedWidth = -1.0f;
    float _caretX = 0.0f;  // canvas pixels from the view's left edge
    Ref<Text> _view;
    Event<const std::string&> _valueChangedEvent;
    Event<const std::string&> _submitEvent;
    Event<> _cancelEvent;
    Event<const std::string&> _endEditEvent;
};

}  // namespace deepvein::engine
