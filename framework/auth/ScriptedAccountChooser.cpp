/*
 * Pairs questions with queued answers: Script fills the queue, Open stores the callback, and
 * OnFrame hands over at most one answer a frame once both are there.
 */
#include "framework/auth/ScriptedAccountChooser.h"

#include <utility>

namespace deepvein {

ScriptedAccountChooser::ScriptedAccountChooser(engine::EventView<> frames)
    : _frames(frames.Subscribe([this] { OnFrame(); })) {}

void ScriptedAccountChooser::Script(std::optional<AccountCredentials> answer) {
    _script.push_back(std::move(answer));
}

void ScriptedAccountChooser::Open(const AccountChoice& choice, Answer answer) {
    ++_openCount;
    _lastChoice = choice;
    _open = std::move(answer);
}

void ScriptedAccountChooser::Close() {
    // The script is left as it is, so an answer not yet given goes to the next question.
    _open = nullptr;
}

void ScriptedAccountChooser::OnFrame() {
    if (!_open || _script.empty()) {
        return;
    }
    // Taken out first: the answer may open the next question at once.
    Answer answer = std::exchange(_open, nullptr);
    std::optional<AccountCredentials> reply = std::move(_script.front());
    _script.pop_front();
    answer(std::move(reply));
}

}  // namespace deepvein
