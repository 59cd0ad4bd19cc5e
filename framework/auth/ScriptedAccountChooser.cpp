#include "framework/auth/ScriptedAccountChooser.h"

#include <utility>

namespace deepvein {

ScriptedAccountChooser::ScriptedAccountChooser(engine::EventView<> frames)
    : frames_(frames.Subscribe([this] { OnFrame(); })) {}

void ScriptedAccountChooser::Script(std::optional<AccountCredentials> answer) {
    script_.push_back(std::move(answer));
}

void ScriptedAccountChooser::Open(const std::string& suggestedEmail, Answer answer) {
    ++openCount_;
    lastSuggestion_ = suggestedEmail;
    open_ = std::move(answer);
}

void ScriptedAccountChooser::Close() {
    open_ = nullptr;
}

void ScriptedAccountChooser::OnFrame() {
    if (!open_ || script_.empty()) {
        return;
    }
    // Taken out first: the answer may open the next question at once.
    Answer answer = std::exchange(open_, nullptr);
    std::optional<AccountCredentials> reply = std::move(script_.front());
    script_.pop_front();
    answer(std::move(reply));
}

}  // namespace deepvein
