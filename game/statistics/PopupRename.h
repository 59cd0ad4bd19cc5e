#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class InputField;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

// Changes the player's name; the statistics popup under it shows the new one at once, and the
// cloud document gets it with the next save.
class PopupRename : public PopupBase {
public:
    // Long enough for any name a player types, short enough for a leaderboard row.
    static constexpr std::size_t kNameLimit = 24;

    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    // `playerName` is the text that shows the name, refreshed by the rename.
    void Initialize(engine::Text& playerName);

    // Bound to the confirm button (and Enter in the field): an empty or blank name gives a
    // generated one.
    void Confirmated();

    // The typed name as it is kept: control characters dropped, spaces around it trimmed.
    static std::string CleanName(const std::string& typed);

    engine::InputField& Input() const { return *_inputName; }

private:
    engine::InputField* _inputName = nullptr;
    engine::Ref<engine::Text> _playerName;
    engine::Subscription _submit;
    bool _confirmed = false;
};

}  // namespace deepvein
