#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class PopupFactory;
class ScrollList;
class StatisticItem;

// The player's name and the ten lifetime statistics as labelled rows, with the ways to the
// leaderboards and to renaming the player.
class PopupStatistics : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(PopupFactory& popup);

    // Bound to the buttons: the leaderboard of the mined gold (in place of this popup), and the
    // rename popup over it.
    void Leaders();
    void Rename();

    const std::vector<StatisticItem*>& Items() const { return _items; }

private:
    engine::Text* _playerName = nullptr;
    ScrollList* _content = nullptr;
    PopupFactory* _popup = nullptr;
    std::vector<StatisticItem*> _items;
};

}  // namespace deepvein
