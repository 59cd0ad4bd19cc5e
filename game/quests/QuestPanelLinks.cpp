/*
 * Connects the quest panel's events to the places they lead to. Initialize looks up the tools,
 * miners and quest panels under the main screen, then stores one subscription per event. A handler
 * opens its panel if needed and highlights a row, closes the quest panel, or hands an icon and a
 * text to the bar. The handlers hold references to the panels, the switch and the bar, so those
 * must outlive the subscriptions.
 */
#include "game/quests/QuestPanelLinks.h"

#include "engine/scene/Node.h"
#include "game/core/PanelSwitch.h"
#include "game/core/ProgrammerError.h"
#include "game/core/RowHighlights.h"
#include "game/core/ScreenPlaces.h"
#include "game/quests/QuestCompleteBar.h"
#include "game/quests/QuestPanel.h"

namespace deepvein {
namespace {

engine::Node& PanelNode(IScreenPlaces& canvas, const char* name) {
    engine::Node* node = canvas.ScreenNode().Find(name);
    // A null node must not reach the dereference below, so this counts on ProgrammerError not
    // returning.
    if (node == nullptr) {
        ProgrammerError(std::string("quest panel: the main screen has no ") + name);
    }
    return *node;
}

// Shows `panel` (hiding the quest panel) unless it is already open.
void Show(IPanelSwitch& controller, engine::Node& panel) {
    // An active panel is not opened again; the calling handler then just moves the highlight.
    if (!panel.ActiveSelf()) {
        controller.OpenPanel(panel);
    }
}

}  // namespace

void QuestPanelLinks::Initialize(QuestPanel& panel, IScreenPlaces& canvas, QuestCompleteBar& bar) {
    IPanelSwitch& controller = canvas.Panels();
    engine::Node& tools = PanelNode(canvas, "Ui/Panel/ToolsPanel");
    engine::Node& miners = PanelNode(canvas, "Ui/Panel/MinersPanel");
    engine::Node& quest = PanelNode(canvas, "Ui/Panel/QuestPanel");
    // Looked up once here, for both panels; a null result means that the handler opens the panel
    // without highlighting a row.
    IRowHighlights* toolsPanel = tools.GetComponentInChildren<IRowHighlights>();
    IRowHighlights* minersPanel = miners.GetComponentInChildren<IRowHighlights>();

    // Clears what an earlier call stored, so a repeated Initialize leaves one subscription per
    // event.
    _subscriptions.clear();
    _subscriptions.push_back(panel.OpenPickaxeEvent().Subscribe([&controller, &tools, toolsPanel] {
        Show(controller, tools);
        if (toolsPanel != nullptr) {
            toolsPanel->HighlightRow(0);
        }
    }));
    _subscriptions.push_back(
        panel.OpenEquipmentsEvent().Subscribe([&controller, &tools, toolsPanel] {
            Show(controller, tools);
            if (toolsPanel != nullptr) {
                toolsPanel->HighlightRow(1);  // the equipment follows the pickaxe
            }
        }));
    // The event's index goes to HighlightRow unchanged, so it must count rows the same way, from 0
    // as the tools handlers do.
    _subscriptions.push_back(
        panel.OpenMinersEvent().Subscribe([&controller, &miners, minersPanel](std::int32_t index) {
            Show(controller, miners);
            if (minersPanel != nullptr) {
                minersPanel->HighlightRow(index);
            }
        }));
    _subscriptions.push_back(
        panel.ClosePanelEvent().Subscribe([&controller, &quest] { controller.ClosePanel(quest); }));
    _subscriptions.push_back(panel.QuestCompleteEvent().Subscribe(
        [&bar](const std::string& icon, const std::string& text) {
            bar.EnableQuestInfo(icon, text);
        }));
}

}  // namespace deepvein
