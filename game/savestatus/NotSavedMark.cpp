/*
 * Builds a small label beside a button of the screen and shows it while saves are failing. Build
 * leaves it hidden; Initialize then ties it to SaveStatus, and from there on Show follows the
 * reported state.
 */
#include "game/savestatus/NotSavedMark.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/savestatus/SaveStatus.h"
#include "game/ui/Box.h"
#include "game/ui/Layout.h"
#include "game/ui/Theme.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

constexpr engine::Vec2 kMarkSize{132.0f, 30.0f};

}  // namespace

NotSavedMark& NotSavedMark::Build(engine::Node& screen, const engine::Node& anchor) {
    // To the left of the button, where the top bars leave room.
    const engine::Rect button = anchor.WorldRect();
    const engine::Rect origin = screen.WorldRect();
    // Both rectangles are in world coordinates, so the screen's origin is subtracted to get a
    // place inside it. With the button at x 900 and the screen at 0, the box starts at 900 - 132
    // less the gap, and so ends one gap before the button.
    const ui::Box beside(screen, {button.x - origin.x - kMarkSize.x - Theme::kGap,
                                  button.y - origin.y, kMarkSize.x, button.height});
    engine::Node& mark = ui::Place(beside.Anchor(kMarkSize, ui::Align::kCenter), "NotSavedMark");
    // Switched off here and again for the text, so that neither takes touches.
    ui::Panel(mark, Theme::kDanger, kMarkSize.y * 0.5f).SetRaycastTarget(false);
    engine::Text& text =
        ui::LocalizedLabel(ui::Place(ui::Box(mark), "Text"), "NotSaved", Theme::kSmallSize);
    text.SetWrap(false);
    text.SetRaycastTarget(false);
    auto& component = mark.AddComponent<NotSavedMark>();
    mark.SetActive(false);
    return component;
}

void NotSavedMark::Initialize(SaveStatus& status) {
    _failing = status.FailingEvent().Subscribe([this](bool failing) { Show(failing); });
    // The event reports changes only, so a failure that began before the subscription is picked up
    // by reading the state once.
    Show(status.IsFailing());
}

void NotSavedMark::Show(bool failing) {
    GetNode().SetActive(failing);
}

}  // namespace deepvein
