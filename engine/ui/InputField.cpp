#include "engine/ui/InputField.h"

namespace deepvein::engine {
namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte length of the first `limit` characters of UTF-8 text.
std::size_t PrefixBytes(const std::string& text, std::size_t limit) {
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

}  // namespace

void InputField::SetValue(std::string text) {
    if (_limit > 0) {
        text.resize(PrefixBytes(text, _limit));
    }
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    Show();
    _valueChangedEvent.Raise(_text);
}

void InputField::SetCharacterLimit(std::size_t limit) {
    _limit = limit;
    SetValue(_text);
}

void InputField::SetView(Text& view, std::string placeholder) {
    _view = view;
    _placeholder = std::move(placeholder);
    Show();
}

void InputField::Focus() {
    if (_interactable && IsActiveAndEnabled()) {
        _focused = true;
    }
}

void InputField::Type(std::string_view typed) {
    if (_focused) {
        SetValue(_text + std::string(typed));
    }
}

void InputField::Backspace() {
    if (!_focused || _text.empty()) {
        return;
    }
    std::size_t cut = _text.size() - 1;
    while (cut > 0 && IsContinuation(_text[cut])) {
        --cut;
    }
    SetValue(_text.substr(0, cut));
}

void InputField::Submit() {
    if (_focused) {
        _focused = false;
        _endEditEvent.Raise(_text);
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
    for (const char c : _text) {
        // One dot per character, not per byte of a multi-byte one.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            dots += "\u2022";
        }
    }
    return dots;
}

void InputField::Show() {
    if (Text* view = _view.Get()) {
        view->SetValue(_text.empty() ? _placeholder : ShownValue());
    }
}

}  // namespace deepvein::engine
