#include "framework/server/BackendAddress.h"

namespace deepvein {

BackendAddress::BackendAddress(std::string_view base) {
    while (!base.empty() && base.back() == '/') {
        base.remove_suffix(1);
    }
    base_ = std::string(base);
}

}  // namespace deepvein
