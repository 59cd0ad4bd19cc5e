#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "engine/events/EventView.h"
#include "framework/auth/IAccountChooser.h"

namespace deepvein {

// An account chooser without a screen, for tests and headless runs: each question is answered
// with the next scripted answer on the next frame, or stays open while the script is empty.
class ScriptedAccountChooser final : public IAccountChooser {
public:
    // `frames` is raised once a frame on the main thread (the engine's services event).
    explicit ScriptedAccountChooser(engine::EventView<> frames);

    // Queues the next answer: credentials, or nullopt for a cancel.
    void Script(std::optional<AccountCredentials> answer);

    void Open(const AccountChoice& choice, Answer answer) override;
    void Close() override;

    bool IsOpen() const { return static_cast<bool>(_open); }
    std::size_t OpenCount() const { return _openCount; }
    const std::string& LastSuggestedEmail() const { return _lastChoice.suggestedEmail; }
    // Why the last question said the try before it failed; nothing when it did not.
    const std::optional<SignInFailure>& LastFailure() const { return _lastChoice.failure; }

private:
    void OnFrame();

    std::deque<std::optional<AccountCredentials>> _script;
    Answer _open;
    std::size_t _openCount = 0;
    AccountChoice _lastChoice;
    engine::Subscription _frames;
};

}  // namespace deepvein
