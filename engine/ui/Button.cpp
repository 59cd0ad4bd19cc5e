/*
 * Raises the click event only while the button is interactable and active.
 */
#include "engine/ui/Button.h"

namespace deepvein::engine {

bool Button::Click() {
    if (!_interactable || !IsActiveAndEnabled()) {
        return false;
    }
    _clickEvent.Raise();
    return true;
}

}  // namespace deepvein::engine
