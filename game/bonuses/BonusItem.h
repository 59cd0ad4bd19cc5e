#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/server/EnumServerState.h"
#include "game/bonuses/EnumBonus.h"
#include "game/kit/Box.h"
#include "protocol/InstallGameInfo.h"

namespace deepvein::engine {
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Bonus;
class PopupBonuses;
class RewardBonusBtn;

// One row of the bonuses popup: the bonus's icon and title, its claim button while open, and
// once granted a check mark and the kind's done marker. A review or community bonus is paid
// when the player comes back from the page it opened: on a phone the game was paused, on a
// desktop the window lost the focus to the browser and regains it.
class BonusItem : public engine::Component {
public:
    struct Parts {
        engine::Image* icon = nullptr;
        engine::Image* checkMark = nullptr;
        engine::Text* name = nullptr;
        RewardBonusBtn* rewardBonusBtn = nullptr;
        engine::Node* doneText = nullptr;
        engine::Node* doneBtn = nullptr;
        engine::Node* linkBtn = nullptr;
    };

    static constexpr float kHeight = 104.0f;

    // Builds a row named `name` filling `place`.
    static BonusItem& Template(ui::Box place, std::string name,
                               std::shared_ptr<const engine::AudioClip> click);

    explicit BonusItem(Parts parts) : _parts(parts) {}

    void Initialize(Bonus& bonus, EnumBonus bonusType, PopupBonuses& popupBonuses);
    // Opens the bonus's page (review, community) and waits for the return, or asks the web API
    // whether the other game is installed (download).
    void OpenLink();
    // Grants the gems, marks the bonus done for good and shows it so.
    void Done(bool isSound);

    // The install check's answer.
    engine::EventView<EnumServerState, const protocol::InstallGameInfo&>
    InstallAndroidGameInfoEvent() {
        return engine::EventView(_installAndroidGameInfoEvent);
    }
    // Handles that answer: the gems when the game is installed, else an error popup.
    void OnInstallAndroidGameInfo(EnumServerState serverState,
                                  const protocol::InstallGameInfo& info);

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Refresh();
    void OnReturn();
    bool Open(const std::string& url);

    Parts _parts;
    engine::Event<EnumServerState, const protocol::InstallGameInfo&> _installAndroidGameInfoEvent;
    Bonus* _bonus = nullptr;
    EnumBonus _bonusType = EnumBonus::Review;
    bool _isDone = false;
    PopupBonuses* _popupBonuses = nullptr;
    engine::Subscription _installSubscription;
    engine::Subscription _focusSubscription;
    engine::Subscription _localizationSubscription;
};

}  // namespace deepvein
