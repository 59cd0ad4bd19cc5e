#pragma once

#include <stdexcept>
#include <string>

namespace deepvein::engine {

// A command that cannot be carried out; the driver answers {"ok":false,"error":what()}.
class DriverError : public std::runtime_error {
public:
    explicit DriverError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace deepvein::engine
