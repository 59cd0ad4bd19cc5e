/*
 * Switches the main screen's panels by setting their nodes active or inactive; the nodes
 * themselves hold the open state, so nothing else has to be kept in step. Initialize must run
 * before the buttons are used, because it fills the panel list and the sound and canvas pointers.
 */
#include "game/ui/PanelController.h"

#include "engine/scene/Node.h"
#include "framework/sound/Sound.h"
#include "game/core/Game.h"
#include "game/miners/MinersPanel.h"
#include "game/shops/ShopPanel.h"
#include "game/tools/ToolsPanel.h"
#include "game/ui/GameCanvas.h"

namespace deepvein {

void PanelController::Initialize(GameCanvas& canvas) {
    // The panels' own components sit on their content nodes; the quest panel's follows as it
    // lands.
    if (auto* tools = _toolsPanel->GetComponentInChildren<ToolsPanel>()) {
        tools->Initialize();
    }
    if (auto* miners = _minersPanel->GetComponentInChildren<MinersPanel>()) {
        miners->Initialize();
    }
    if (auto* shop = _shopPanel->GetComponentInChildren<ShopPanel>()) {
        shop->Initialize();
    }
    _panels = {_toolsPanel, _minersPanel, _shopPanel, _questPanel};
    _sound = &Game::Instance()->Sound();
    _canvas = &canvas;
}

void PanelController::OpenPanel(engine::Node& panel) {
    for (engine::Node* each : _panels) {
        // The pressed panel flips its own state and the others are switched off, so pressing an
        // open panel leaves none open.
        each->SetActive(each == &panel ? !each->ActiveSelf() : false);
    }
    // Read after the loop, so the flag already holds the new state and picks the matching sound.
    _sound->PlaySoundFx(panel.ActiveSelf() ? _canvas->Click() : _canvas->Close(), false,
                        EnumPitch::Pitch1);
}

void PanelController::ClosePanel(engine::Node& panel) {
    panel.SetActive(false);
}

void PanelController::CloseSound() {
    _sound->PlaySoundFx(_canvas->Close(), false, EnumPitch::Pitch1);
}

engine::Node* PanelController::OpenedPanel() const {
    for (engine::Node* each : _panels) {
        if (each->ActiveSelf()) {
            return each;
        }
    }
    return nullptr;
}

}  // namespace deepvein
