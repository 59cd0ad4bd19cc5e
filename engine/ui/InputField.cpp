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
    if (limit_ > 0) {
        text.resize(PrefixBytes(text, limit_));
    }
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    Show();
    ValueChangedEvent.Raise(text_);
}

void InputField::SetCharacterLimit(std::size_t limit) {
    limit_ = limit;
    SetValue(text_);
}

void InputField::SetView(Text& view, std::string placeholder) {
    view_ = view;
    placeholder_ = std::move(placeholder);
    Show();
}

void InputField::Focus() {
    if (interactable_ && IsActiveAndEnabled()) {
        focused_ = true;
    }
}

void InputField::Type(std::string_view typed) {
    if (focused_) {
        SetValue(text_ + std::string(typed));
    }
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) {
        return;
    }
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && IsContinuation(text_[cut])) {
        --cut;
    }
    SetValue(text_.substr(0, cut));
}

void InputField::Submit() {
    if (focused_) {
        focused_ = false;
        EndEditEvent.Raise(text_);
    }
}

void InputField::SetSecret(bool secret) {
    secret_ = secret;
    Show();
}

std::string InputField::ShownValue() const {
    if (!secret_) {
        return text_;
    }
    std::string dots;
    for (const char c : text_) {
        // One dot per character, not per byte of a multi-byte one.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            dots += "\u2022";
        }
    }
    return dots;
}

void InputField::Show() {
    if (Text* view = view_.Get()) {
        view->SetValue(text_.empty() ? placeholder_ : ShownValue());
    }
}

}  // namespace deepvein::engine
