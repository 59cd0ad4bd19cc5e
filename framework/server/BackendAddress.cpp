/*
 * Strips all trailing slashes from the base; one made only of slashes ends up empty.
 */
#include "framework/server/BackendAddress.h"

namespace deepvein {

BackendAddress::BackendAddress(std::string_view base) {
    while (!base.empty() && base.back() == '/') {
        base.remove_suffix(1);
    }
    _base = std::string(base);
}

}  // namespace deepvein
