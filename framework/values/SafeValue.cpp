#include "framework/values/SafeValue.h"

#include <random>

namespace deepvein::detail {

std::uint64_t SafeValueKey() {
    // Never zero, or the masked form would be the plain one.
    static const std::uint64_t key = [] {
        std::random_device device;
        std::uint64_t drawn = 0;
        while (drawn == 0) {
            drawn = (std::uint64_t{device()} << 32) ^ device();
        }
        return drawn;
    }();
    return key;
}

}  // namespace deepvein::detail
