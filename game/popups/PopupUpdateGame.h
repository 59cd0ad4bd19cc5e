#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

// This version is no longer accepted: the only way on is the store page.
class PopupUpdateGame : public PopupBase {
public:
    // The game's store page.
    static constexpr const char* kStoreUrl =
        "https://play.google.com/store/apps/details?id=com.deepvein.game";

    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(std::string description);
    // Bound to its button: opens the store page, then quits.
    void UpdateGame();

private:
    std::string _url = kStoreUrl;
    engine::Text* _description = nullptr;
};

}  // namespace deepvein
