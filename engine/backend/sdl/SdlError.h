#pragma once

#include <stdexcept>
#include <string>

namespace deepvein::engine {

// The window or renderer could not be made (no display, no video driver); the message carries
// SDL's reason.
class SdlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws SdlError with `what` and SDL's last error.
[[noreturn]] void ThrowSdlError(const std::string& what);

}  // namespace deepvein::engine
