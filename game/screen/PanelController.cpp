/*
 * Shows and hides the four large panels through their active flags alone, so no separate record of
 * the open one has to be kept in step. Initialize must run before OpenPanel or CloseSound, which
 * use the sound and canvas pointers it sets.
 */
#include "game/screen/PanelController.h"

#include "engine/scene/Node.h"
#include "framework/sound/Sound.h"
#include "game/core/Game.h"
#include "game/screen/GameCanvas.h"

namespace deepvein {

void PanelController::Initialize(GameCanvas& canvas) {
    _panels = {_toolsPanel, _minersPanel, _shopPanel, _questPanel};
    Game& game = *Game::Instance();
    // The features that fill the panels ready them, in the panels' order.
    for (engine::Node* panel : _panels) {
        game.Features().InitializePanel(*panel);
    }
    _sound = &game.Sound();
    _canvas = &canvas;
}

void PanelController::OpenPanel(engine::Node& panel) {
    for (engine::Node* each : _panels) {
        // With miners open, pressing shop leaves shop alone open; pressing shop again leaves none.
        each->SetActive(each == &panel ? !each->ActiveSelf() : false);
    }
    // Read after the loop, so the flag is already the new state.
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
