#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/core/PanelSwitch.h"

namespace deepvein::engine {
class Node;
}

namespace deepvein {

class GameCanvas;
class Sound;

// The four large panels of the main screen (tools, miners, shop, quests): at most one is open,
// and its button toggles it.
class PanelController : public engine::Component, public IPanelSwitch {
public:
    struct Panels {
        engine::Node* tools = nullptr;
        engine::Node* miners = nullptr;
        engine::Node* shop = nullptr;
        engine::Node* quest = nullptr;
    };

    explicit PanelController(Panels panels)
        : _toolsPanel(panels.tools),
          _minersPanel(panels.miners),
          _shopPanel(panels.shop),
          _questPanel(panels.quest) {}

    void Initialize(GameCanvas& canvas);

    // Bound to the bottom-bar buttons: shows `panel` (or hides it if it was shown) and hides
    // the others, with the click sound on opening and the close sound on closing.
    void OpenPanel(engine::Node& panel) override;
    // Bound to a panel's close button; silent, since the button plays CloseSound itself.
    void ClosePanel(engine::Node& panel) override;
    engine::Node& PanelsNode() const override { return GetNode(); }
    void CloseSound();

    // The panel that is open, or null.
    engine::Node* OpenedPanel() const;

private:
    engine::Node* _toolsPanel;
    engine::Node* _minersPanel;
    engine::Node* _shopPanel;
    engine::Node* _questPanel;
    std::vector<engine::Node*> _panels;  // tools, miners, shop, quest
    Sound* _sound = nullptr;
    GameCanvas* _canvas = nullptr;
};

}  // namespace deepvein
