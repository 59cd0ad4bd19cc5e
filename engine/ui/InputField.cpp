/*
 * Keeps the edited value as UTF-8 bytes with a byte-offset caret, and handles typing, editing keys
 * and focus. Changes to the value go through Edited, which applies the limit, places the caret,
 * refreshes the view and raises the change event. Focus finds the scene's other fields by walking
 * its tree and blurs them before taking over. Moving the caret or changing the value also restarts
 * the blink, which the drawing code reads along with the caret and scroll.
 */
#include "engine/ui/InputField.h"

#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace deepvein::engine {
namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx, so a byte failing this test starts
// a character.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += IsContinuation(c) ? 0 : 1;
    }
    return count;
}

// Byte length of the first `limit` characters of UTF-8 text.
std::size_t PrefixBytes(std::string_view text, std::size_t limit) {
    // Stops at the first byte of the character after the last one kept, so no character is split:
    // "aéb" with limit 2 gives 3 bytes.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(text[i])) {
            if (characters == limit) {
                return i;
            }
            ++characters;
        }
    }
    return text.size();
}

std::size_t PreviousCharacter(const std::string& text, std::size_t at) {
    if (at == 0) {
        return 0;
    }
    --at;
    while (at > 0 && IsContinuation(text[at])) {
        --at;
    }
    return at;
}

std::size_t NextCharacter(const std::string& text, std::size_t at) {
    if (at >= text.size()) {
        return text.size();
    }
    ++at;
    while (at < text.size() && IsContinuation(text[at])) {
        ++at;
    }
    return at;
}

// The fields of the scene in tree order, the one that `skip`s none.
void CollectFields(Node& node, std::vector<InputField*>& fields) {
    if (auto* field = node.GetComponent<InputField>()) {
        fields.push_back(field);
    }
    for (const auto& child : node.Children()) {
        CollectFields(*child, fields);
    }
}

std::vector<InputField*> FieldsOf(const Node& node) {
    std::vector<InputField*> fields;
    if (Scene* scene = node.GetScene()) {
        CollectFields(scene->Root(), fields);
    }
    return fields;
}

}  // namespace

// npos is clamped to the text's length in Edited, which puts the caret at the end.
void InputField::SetValue(std::string text) {
    Edited(std::move(text), std::string::npos);
}

// The caret and blink are updated even when the text turns out equal. Listeners are called last,
// when the value, caret and view already agree.
void InputField::Edited(std::string text, std::size_t caret) {
    if (_limit > 0) {
        text.resize(PrefixBytes(text, _limit));
    }
    _caret = std::min(caret, text.size());
    // Steps back to a character's start if the offset falls inside a multi-byte one.
    while (_caret > 0 && _caret < text.size() && IsContinuation(text[_caret])) {
        --_caret;
    }
    Woken();
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    Show();
    _valueChangedEvent.Raise(_text);
}

void InputField::SetCharacterLimit(std::size_t limit) {
    _limit = limit;
    // Applies the new limit to the present value; the caret moves to the end even if nothing is
    // cut.
    SetValue(_text);
}

void InputField::SetView(Text& view, std::string placeholder) {
    _view = view;
    // Out of focus a long value ends in "…"; in focus it scrolls to the caret.
    view.SetMayBeCut(true);
    _placeholder = std::move(placeholder);
    Show();
}

void InputField::Focus() {
    if (!_interactable || !IsActiveAndEnabled() || _focused) {
        return;
    }
    // The others' end-edit listeners run before this field counts as focused.
    for (InputField* other : FieldsOf(GetNode())) {
        if (other != this) {
            other->Blur();
        }
    }
    _focused = true;
    Woken();
}

void InputField::Blur() {
    if (_focused) {
        _focused = false;
        // Drawing may have left only a scrolled slice in the view; Show puts the whole value back.
        _scroll = 0;
        Show();
        _endEditEvent.Raise(_text);
    }
}

void InputField::Type(std::string_view typed) {
    if (!_focused) {
        return;
    }
    std::string clean(typed);
    for (char& c : clean) {
        if (c == '\n' || c == '\r' || c == '\t') {
            c = ' ';
        }
    }
    // Trims the insertion rather than the result, so the text after the caret survives: with limit
    // 5, typing "xy" after the "a" of "abcd" gives "axbcd", not "axybc".
    if (_limit > 0) {
        const std::size_t used = Characters(_text);
        clean.resize(PrefixBytes(clean, used < _limit ? _limit - used : 0));
    }
    Edited(_text.substr(0, _caret) + clean + _text.substr(_caret), _caret + clean.size());
}

void InputField::Backspace() {
    Press(EditKey::Backspace);
}

void InputField::Press(EditKey key) {
    if (!_focused) {
        return;
    }
    switch (key) {
        case EditKey::Left:
            _caret = PreviousCharacter(_text, _caret);
            break;
        case EditKey::Right:
            _caret = NextCharacter(_text, _caret);
            break;
        case EditKey::Home:
            _caret = 0;
            break;
        case EditKey::End:
            _caret = _text.size();
            break;
        case EditKey::Backspace:
            if (_caret > 0) {
                const std::size_t from = PreviousCharacter(_text, _caret);
                Edited(_text.substr(0, from) + _text.substr(_caret), from);
            }
            break;
        case EditKey::Delete:
            if (_caret < _text.size()) {
                Edited(_text.substr(0, _caret) + _text.substr(NextCharacter(_text, _caret)),
                       _caret);
            }
            break;
        // Enter, Escape and Tab return early because they can end this field's focus.
        case EditKey::Enter:
            Submit();
            return;
        case EditKey::Escape:
            Cancel();
            return;
        case EditKey::Tab:
        case EditKey::BackTab:
            MoveFocus(key == EditKey::Tab);
            return;
    }
    Woken();
}

void InputField::MoveFocus(bool forward) {
    std::vector<InputField*> open;
    std::size_t mine = 0;
    for (InputField* field : FieldsOf(GetNode())) {
        // This field is listed even if no longer interactable, so `mine` is always a valid
        // position.
        if (field == this) {
            mine = open.size();
            open.push_back(field);
        } else if (field->Interactable() && field->IsActiveAndEnabled()) {
            open.push_back(field);
        }
    }
    if (open.size() < 2) {
        return;
    }
    // Adding the size before subtracting keeps the unsigned index from wrapping below zero: from 0
    // of 3, backward gives 2.
    const std::size_t next =
        forward ? (mine + 1) % open.size() : (mine + open.size() - 1) % open.size();
    open[next]->Focus();
}

void InputField::Submit() {
    if (_focused) {
        // Raised while still focused; if a listener already moved the focus, Blur does nothing and
        // the end-edit event isn't repeated.
        _submitEvent.Raise(_text);
        Blur();
    }
}

void InputField::Cancel() {
    // The text typed so far is kept, and the end-edit event follows with it.
    if (_focused) {
        _cancelEvent.Raise();
        Blur();
    }
}

void InputField::SetSecret(bool secret) {
    _secret = secret;
    Show();
}

std::string InputField::ShownValue() const {
    if (!_secret) {
        return _text;
    }
    std::string dots;
    // One dot per character, not per byte of a multi-byte one.
    for (std::size_t i = 0; i < Characters(_text); ++i) {
        // Draw counts three bytes per dot to place the caret, so a replacement needs the same
        // UTF-8 length.
        dots += "\u2022";
    }
    return dots;
}

void InputField::Show() {
    // Draw skips fitting when text, caret and width are unchanged, which would leave the full
    // value set here unscrolled.
    _fittedWidth = -1.0f;  // fitted again at the next draw
    if (Text* view = _view.Get()) {
        view->SetValue(_text.empty() ? _placeholder : ShownValue());
    }
}

void InputField::Woken() {
    // The caret is lit for the first half of each blink period, counted from this moment.
    _blinkFrom = Now();
}

double InputField::Now() const {
    const Scene* scene = GetNode().GetScene();
    // Unscaled time keeps the caret blinking when the game's time scale is 0.
    return scene != nullptr ? scene->GetEngine().GetTime().UnscaledNow() : 0.0;
}

}  // namespace deepvein::engine
