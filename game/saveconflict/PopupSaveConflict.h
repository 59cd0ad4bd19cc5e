#pragma once

// Another device saved this account after this one: the backend refused this device's save as
// older. The player compares the two (gold, gems and last save; total mined gold and play time
// once either side has counted them) and keeps this device's progress (the next save replaces the
// cloud's) or loads the cloud's (the game starts over from it). It cannot be dismissed otherwise:
// saving waits for the choice.

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "framework/cloud/SaveConflict.h"
#include "game/kit/Box.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class Localization;

class PopupSaveConflict : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(const SaveConflict& conflict);
    // Bound to the two buttons.
    void KeepThisDevice();
    void LoadCloud();

    // When a save was made, in the device's time zone and the player's language, told apart
    // from the `other` save's: the time of day to the second ("17:04:31"), with the date first
    // ("Jan 2, 2027 17:04:31") unless the other save is of the same day. "-" for a save that has
    // no time.
    static std::string SaveTimeText(const protocol::Timestamp& time,
                                    const protocol::Timestamp& other, const Localization& lang);

private:
    struct Column {
        engine::Text* gold = nullptr;
        engine::Text* gems = nullptr;
        engine::Text* lastSave = nullptr;
        engine::Text* totalMinedGold = nullptr;
        engine::Text* playTime = nullptr;
        engine::Node* statistics = nullptr;  // the rows of the last two
    };
    static Column BuildColumn(ui::Box box, const std::string& name, const std::string& titleKey);
    void Show(const Column& column, const ProgressSummary& progress, const ProgressSummary& other,
              bool statistics);

    Column _device;
    Column _cloud;
    bool _chosen = false;
};

}  // namespace deepvein
