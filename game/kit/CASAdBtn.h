#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/core/EnumAdState.h"
#include "game/kit/Box.h"

namespace deepvein::engine {
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class IReward;
class VideoAd;

// What the ad buttons share: a label, a video icon and a loading spinner that follow whether
// their format has a video ready, and a press that asks the format to show one.
class CASAdBtn : public engine::Component {
public:
    struct Parts {
        engine::Text* text = nullptr;
        engine::Image* buttonImg = nullptr;
        engine::Image* iconAd = nullptr;
        engine::Node* iconLoad = nullptr;
    };
    struct Look {
        engine::Color availableTextColor;
        engine::Color availableColor;
        engine::Color unavailableColor;
        // The face while no video is ready: dimmer than the label and icon, so they stay legible.
        engine::Color unavailableFaceColor;
    };

    void UpdateText(std::string text);
    // Bound to the button: asks the format to show a video for the reward; without a format
    // the reward is answered Invalid.
    void ClickBtn();

    const Parts& GetParts() const { return _parts; }

protected:
    CASAdBtn(Parts parts, Look look) : _parts(parts), _look(look) {}

    void Bind(IReward& reward, VideoAd* ad, std::string text);
    void OnEnable() override;
    void OnDestroy() override;

    // Builds the widgets of a button filling `place` under `name`, and its component T.
    template <class T>
    static T& Build(ui::Box place, std::string name) {
        engine::Node& node = Place(place, std::move(name));
        T& component = node.AddComponent<T>(BuildParts(node), DefaultLook());
        component.Wire();
        return component;
    }

private:
    static engine::Node& Place(ui::Box place, std::string name);
    static Parts BuildParts(engine::Node& node);
    static Look DefaultLook();
    // Binds the built button's press to ClickBtn and shows it loading.
    void Wire();
    void ShowState(EnumAdState state);

    Parts _parts;
    Look _look;
    IReward* _reward = nullptr;
    VideoAd* _ad = nullptr;
    engine::Subscription _update;
    bool _isInitialized = false;
};

}  // namespace deepvein
