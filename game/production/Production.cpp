/*
 * Turns a machine on, flag first, so SwitchEvent handlers already see it running.
 */
#include "game/production/Production.h"

namespace deepvein {

void Production::Activate() {
    _isActive = true;
    _switchEvent.Raise();
}

}  // namespace deepvein
