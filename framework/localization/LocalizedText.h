#pragma once

#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class Localization;

// Shows the text of one key on the Text widget of its node and follows language changes by
// itself, so a static label needs no code of its own.
//
// The Localization is given at construction: templates take it from the game root, and the
// texts of popups and panels do not sit under the node that holds it, so a lookup through the
// parents would not find it. It must outlive the text (the game root keeps it for the run).
// Add the Text widget to the node first; it is taken when the node comes to life.
class LocalizedText : public engine::Component {
public:
    LocalizedText(Localization& lang, std::string key, bool isUpper = false);

    const std::string& Key() const { return _key; }
    // Switches to another key and shows it at once if the text is showing.
    void SetKey(std::string key);
    bool IsUpper() const { return _isUpper; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string _key;
    bool _isUpper = false;
    engine::Text* _text = nullptr;
    Localization& _lang;
    engine::Subscription _localizationSubscription;
};

}  // namespace deepvein
