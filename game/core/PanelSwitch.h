#pragma once

namespace deepvein::engine {
class Node;
}

namespace deepvein {

// The main screen's panel switch, for a feature that opens or closes another feature's panel
// (the quest's links to the tools and the miners) without reaching the screen itself.
class IPanelSwitch {
public:
    virtual ~IPanelSwitch() = default;
    // Shows `panel` (or hides it if it was shown) and hides the others, with the click sound on
    // opening and the close sound on closing.
    virtual void OpenPanel(engine::Node& panel) = 0;
    // Hides `panel` without a sound: its close button plays one itself.
    virtual void ClosePanel(engine::Node& panel) = 0;
    // The node holding the panels, to layer a feature's own items under or over them.
    virtual engine::Node& PanelsNode() const = 0;
};

}  // namespace deepvein
