#pragma once

#include <stdexcept>

namespace deepvein::engine {

// A text asset that cannot be found or read, or a JSON text that does not fit its record; the
// message says which and why, ready for an error log line.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace deepvein::engine
