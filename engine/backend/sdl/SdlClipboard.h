#pragma once

#include "engine/platform/Clipboard.h"

namespace deepvein::engine {

// The desktop's clipboard, through SDL (needs the window backend's video to be running).
class SdlClipboard final : public Clipboard {
public:
    std::string Text() const override;
    void SetText(std::string_view text) override;
};

}  // namespace deepvein::engine
