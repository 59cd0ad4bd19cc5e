#pragma once

#include <string>
#include <string_view>

namespace deepvein::engine {

class DrawList;

// What the driver needs from the backend it runs in.
class DriverHost {
public:
    virtual ~DriverHost() = default;
    virtual std::string_view Name() const = 0;
    // Runs frames until `seconds` of virtual time have passed.
    virtual void Advance(double seconds) = 0;
    // Writes the current frame as a PNG; throws DriverError where there is no picture.
    virtual void Screenshot(const std::string& path) = 0;
    // The last frame's draw list; null where the backend keeps none.
    virtual const DrawList* FrameDrawList() const { return nullptr; }
};

}  // namespace deepvein::engine
