#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/popups/PopupTemplates.h"

namespace deepvein {

class PopupFactory;

// The popup layer above the main screen; its node carries the factory, so popups are its
// children ("PopupCanvas/PopupSettings").
class PopupCanvas : public engine::Component {
public:
    static std::unique_ptr<engine::Node> Template(PopupTemplates templates);

    explicit PopupCanvas(PopupFactory& popup) : _popup(&popup) {}

    // Registers the factory and answers it.
    PopupFactory& Initialize();

private:
    PopupFactory* _popup;
};

}  // namespace deepvein
