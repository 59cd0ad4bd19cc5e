#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/cloud/IFirestoreDB.h"
#include "game/popups/PopupBase.h"
#include "game/statistics/EnumStatistics.h"

namespace deepvein::engine {
class Image;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class LeadersItem;
class PopupFactory;
class ScrollList;

// The leaderboard of one statistic: the best players from the document store and the player's
// own row with the local value, under ten tabs that switch the statistic. It asks the store when
// it opens and shows "loading" until the answer comes, or a failure note if none can.
class PopupLeaders : public PopupBase, public IFirestoreDB {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    // Starts the query; the rows come with QuerySnapshot.
    void Initialize(PopupFactory& popup, EnumStatistics statisticType);

    void QuerySnapshot(const protocol::LeaderboardResult& querySnapshot) override;
    void QueryFailed() override;

    // Bound to the buttons: the statistics popup, or a fresh leaderboard of a tab's statistic,
    // each in place of this popup.
    void Statistics();
    void Tab(EnumStatistics statistic);

    EnumStatistics StatisticType() const { return _statisticType; }
    const std::vector<LeadersItem*>& Items() const { return _items; }

private:
    engine::Text* _title = nullptr;
    engine::Node* _iconLoad = nullptr;
    engine::Node* _loadFailed = nullptr;
    ScrollList* _content = nullptr;
    std::array<engine::Image*, kAllStatistics.size()> _tabs{};
    PopupFactory* _popup = nullptr;
    EnumStatistics _statisticType = EnumStatistics::TotalMinedGold;
    std::vector<LeadersItem*> _items;
};

}  // namespace deepvein
