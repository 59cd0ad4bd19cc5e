/*
 * Supplies the build's identity from macros, with defaults for those the build does not define.
 */
#include "engine/platform/AppInfo.h"

#ifndef DEEPVEIN_VERSION
#define DEEPVEIN_VERSION "0.0.0"
#endif
#ifndef DEEPVEIN_INSTALLER
#define DEEPVEIN_INSTALLER "Development"
#endif

namespace deepvein::engine {

AppInfo AppInfo::Current() {
    return {DEEPVEIN_VERSION, "com.deepvein.game", DEEPVEIN_INSTALLER};
}

}  // namespace deepvein::engine
