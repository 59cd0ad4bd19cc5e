/*
 * Checks when the parts of a feature run and how wiring mistakes stop the game. Probe and
 * PlaceProbe build features whose callbacks append a line to a shared list; ProbedFeatures puts
 * them behind the game's own features, and FeatureSetTest boots a game with that set and compares
 * the recorded lines. The death tests need no booted game: they build wrong sets and factories on
 * a bare node and expect the process to end with a message that names the culprit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/features/GameFeatures.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/BoostBars.h"
#include "game/core/Game.h"
#include "game/core/ScreenPlaces.h"
#include "game/core/SyncDataHolder.h"
#include "game/miners/MinersProfitBar.h"
#include "game/popups/PopupBase.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupTemplates.h"
#include "game/resources/GemBar.h"
#include "game/resources/GoldBar.h"
#include "game/screen/GameCanvas.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

using Calls = std::vector<std::string>;

// A feature's own popup, as a slice brings one.
class PopupProbe : public PopupBase {
public:
    // The caller owns the returned node. Its name is also how the popup is found under PopupCanvas
    // once it has been opened.
    static std::unique_ptr<engine::Node> Template(const UiClips& clips) {
        auto root = std::make_unique<engine::Node>("PopupProbe");
        root->AddComponent<PopupProbe>(clips);
        return root;
    }
    using PopupBase::PopupBase;
};

// A component a feature keeps on the game root.
class ProbeComponent : public engine::Component {};

// A feature that fills in every part and writes down when each runs.
Feature Probe(const std::string& name, std::shared_ptr<Calls> calls, bool withPopupAndPanel) {
    // The callbacks capture by value, so each holds its own copy of the name and a share of the
    // list. They stay usable after this function returns and wherever the feature is copied to.
    Feature feature;
    feature.name = name;
    feature.components = [=](const FeatureServices& services) {
        calls->push_back(name + " components");
        // Only one probe of a set may take these parts: a second one adding the same popup class
        // would stop the game as registered twice.
        if (withPopupAndPanel) {
            services.root.AddComponent<ProbeComponent>();
        }
    };
    feature.load = [=](Game& game, const protocol::PlayerDocument& loaded) {
        // The clock and the name are handed over before any feature.
        calls->push_back(name + " load " + (game.PlayerName().empty() ? "unnamed" : "named") + " " +
                         std::to_string(loaded.Tutorial.QuestBtn));
    };
    // The flag is false for a new player, so finding it true in a save proves that the save went
    // through a probe. The same flag is printed as 0 or 1 on loading.
    feature.save = [=](const Game&, protocol::PlayerDocument& saved) {
        calls->push_back(name + " save");
        saved.Tutorial.QuestBtn = true;
    };
    // Records whether the popup factory can already be reached at this stage, which is what a
    // feature opening popups here would depend on.
    feature.postInitialize = [=](Game&) {
        calls->push_back(name + " post " + (PopupFactory::Instance() ? "popups" : "no popups"));
    };
    if (withPopupAndPanel) {
        feature.popups = [=](PopupTemplates& popups) {
            calls->push_back(name + " popups");
            popups.Add<PopupProbe>();
        };
        feature.panel = FeaturePanel{"MinersPanel", [=](engine::Node& content, const UiClips&) {
                                         calls->push_back(name + " panel");
                                         content.CreateChild("Probe");
                                     }};
        feature.screen = [=](Game&, IScreenPlaces& screen) {
            calls->push_back(name + " screen " + screen.BoostBars().BoostBar().Name());
        };
    }
    // The command is named after the feature, so a test can look each probe up by its own name.
    feature.commands = [=](engine::CommandRegistry& commands) {
        commands.Register(name, "probe", [](const nlohmann::json&) { return nlohmann::json{}; });
    };
    return feature;
}

// A feature with only a place on the main screen, writing down when it is built and readied.
Feature PlaceProbe(std::shared_ptr<Calls> calls) {
    Feature feature;
    feature.name = "Place";
    // A place is a path below the main screen's node, a callback that builds its content and one
    // that runs when it is readied. The child made while building lets a test find the result in
    // the scene.
    feature.places.push_back(
        {"Ui/BoostBar",
         [=](engine::Node& place) {
             calls->push_back("built in " + place.Name());
             place.CreateChild("Placed");
         },
         [=](engine::Node& place) { calls->push_back("readied in " + place.Name()); }});
    return feature;
}

// The game's features with probes after them, booted offline.
struct ProbedFeatures {
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    std::shared_ptr<Calls> placeCalls = std::make_shared<Calls>();
    // Members are initialized in the order they are declared. The two lists have to stay above
    // this one, because the lambda runs at once and hands them to the probes.
    FeatureSet features{[this] {
        std::vector<Feature> all = GameFeatures().All();
        all.push_back(Probe("A", calls, true));
        all.push_back(Probe("B", calls, false));
        all.push_back(PlaceProbe(placeCalls));
        return all;
    }()};
};

// ProbedFeatures has to be the first base: the scene fixture's constructor is given `features`,
// which must be complete by then.
class FeatureSetTest : private ProbedFeatures, public testing::GameSceneFixture {
protected:
    FeatureSetTest() : GameSceneFixture(features, {}, NewPlayer()) {}
    const Calls& Recorded() const { return *calls; }
    const Calls& RecordedPlaces() const { return *placeCalls; }
    // Takes the save from the holder on the game root, the path a real save uses, so calling it
    // also adds the probes' save lines to the record.
    protocol::PlayerDocument Save() {
        return GetGame().GetNode().GetComponent<SyncDataHolder>()->Data().GetSync();
    }
};

TEST_F(FeatureSetTest, EveryPartRunsAtItsStageInRegistrationOrder) {
    // The stages run one after another over all features, and within a stage A comes before B. B
    // has no popup, panel or screen part and so is absent there. No save line appears because
    // nothing has saved yet.
    EXPECT_EQ(Recorded(),
              (Calls{"A components", "B components", "A popups", "A load named 0", "B load named 0",
                     "A post popups", "B post popups", "A panel", "A screen BoostBar"}));
    EXPECT_NE(GetGame().GetNode().GetComponent<ProbeComponent>(), nullptr);
    EXPECT_NE(GetScene().Find("GameCanvas/Ui/Panel/MinersPanel/Content/Probe"), nullptr);
}

TEST_F(FeatureSetTest, AFeaturesPlaceIsBuiltWithTheScreenAndReadiedWhenItIsInitialized) {
    // Two entries in all, so the place is built once and readied once, in that order.
    EXPECT_EQ(RecordedPlaces(), (Calls{"built in BoostBar", "readied in BoostBar"}));
    EXPECT_NE(GetScene().Find("GameCanvas/Ui/BoostBar/Placed"), nullptr);
    // The game's own places: the counters and the miners' profit bar.
    EXPECT_NE(At("GameCanvas/Ui/GoldBar").GetComponent<GoldBar>(), nullptr);
    EXPECT_NE(At("GameCanvas/Ui/GemBar").GetComponent<GemBar>(), nullptr);
    EXPECT_NE(At("GameCanvas/Ui/ProfitBar").GetComponent<MinersProfitBar>(), nullptr);
}

TEST_F(FeatureSetTest, ASaveAsksEveryFeatureForItsSections) {
    const protocol::PlayerDocument saved = Save();
    EXPECT_TRUE(saved.Tutorial.QuestBtn);
    // B was registered after A and after the game's own features, so its save comes last in the
    // record.
    EXPECT_EQ(Recorded().back(), "B save");
    // The game's own features write theirs beside it.
    EXPECT_TRUE(saved.System.PlayerName.has_value());
    EXPECT_EQ(saved.Resources, protocol::ResourcesSync{});
}

TEST_F(FeatureSetTest, AFeaturesPopupOpensByItsClass) {
    PopupProbe& popup = PopupFactory::Instance()->Open<PopupProbe>();
    // Comparing addresses shows that the popup returned is the very one in the scene.
    EXPECT_EQ(&popup.GetNode(), At("PopupCanvas").Find("PopupProbe"));
}

TEST_F(FeatureSetTest, EachFeatureRegistersItsDriverCommands) {
    // A fresh registry, so whatever is found in it was put there by this call.
    engine::CommandRegistry commands;
    GetGame().Features().RegisterCommands(commands);
    EXPECT_NE(commands.Find("grant"), nullptr);
    EXPECT_NE(commands.Find("A"), nullptr);
    EXPECT_NE(commands.Find("B"), nullptr);
}

// Mistakes in the game's own wiring stop it, in every build, and say what was wrong. Each on a
// bare scene whose log goes to standard error, where the death test reads it.
TEST(FeatureWiringDeathTest, AnUnknownPopupComponentOrPanelOrATwiceRegisteredOneStopsTheGame) {
    // In this style the child process starts the test program again and runs this test up to the
    // statement that should die, instead of going on from a fork of the running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::Engine engine;
    engine::Node& node = engine.GetScene().CreateRoot("Game");
    auto& factory = node.AddComponent<PopupFactory>(PopupTemplates{});
    // The pattern allows for text before the class name, since the way a type is printed may add
    // to it.
    EXPECT_DEATH(factory.Open<PopupProbe>(), "no popup template registered for .*PopupProbe");
    const Game& game = node.AddComponent<Game>(GameMembers{}, FeatureSet{});
    EXPECT_DEATH(game.Get<ProbeComponent>(), "the game root has no .*ProbeComponent");
    PopupTemplates popups;
    popups.Add<PopupProbe>();
    // The dying statement runs in the child only. The first Add above happens in both processes,
    // and it is what makes this one a duplicate.
    EXPECT_DEATH(popups.Add<PopupProbe>(), "popup registered twice: .*PopupProbe");
    const auto calls = std::make_shared<Calls>();
    // Both probes leave out the popup, so the shared name is the one thing that can be refused.
    EXPECT_DEATH(FeatureSet({Probe("A", calls, false), Probe("A", calls, false)}),
                 "feature \"A\" is registered twice");
    Feature lost = Probe("Lost", calls, false);
    lost.panel = FeaturePanel{"MinersPanel", [](engine::Node&, const UiClips&) {}};
    // The bare node has no panels below it, so even a panel name the real screen has counts as
    // lacking here.
    EXPECT_DEATH(FeatureSet({lost}).FillPanels(node, {}),
                 "fills a panel the main screen lacks: MinersPanel");
}

TEST(FeatureWiringDeathTest, AnUnservedNamedPopupAMissingPlaceOrASecondAdsRootStopsTheGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::Engine engine;
    engine::Node& node = engine.GetScene().CreateRoot("Game");
    auto& factory = node.AddComponent<PopupFactory>(PopupTemplates{});
    EXPECT_DEATH(factory.GemShop(false), "no feature registered the popup of GemShop");
    EXPECT_DEATH(factory.Statistics(), "no feature registered the popup of Statistics");

    Feature lost;
    lost.name = "Lost";
    // Only the path and the build callback are given, without one for readying. The build callback
    // is never meant to run, as the path can't be found under the bare node.
    lost.places.push_back({"Ui/ProfitBar", [](engine::Node&) {}});
    EXPECT_DEATH(FeatureSet({lost}).FillPlaces(node),
                 "feature \"Lost\" fills a place the main screen lacks: Ui/ProfitBar");

    // Gives back a template, a function that makes the node when called, so a set can be asked for
    // its root without a node being needed first.
    const auto adsRoot = [](const engine::AdSettingsSource&) -> engine::Template {
        return [] { return std::make_unique<engine::Node>("Ads"); };
    };
    Feature first;
    first.name = "First";
    first.adsRoot = adsRoot;
    // A copy under another name. With the same name the set would already stop for the name
    // registered twice, before it came to the roots.
    Feature second = first;
    second.name = "Second";
    // One feature with a root gives a usable template, none gives an empty one, and two stop the
    // game with the name of the later one.
    EXPECT_TRUE(static_cast<bool>(FeatureSet({first}).AdsRoot({})));
    EXPECT_FALSE(static_cast<bool>(FeatureSet({lost}).AdsRoot({})));
    EXPECT_DEATH(FeatureSet({first, second}).AdsRoot({}),
                 "feature \"Second\" makes a second advertising root");
}

}  // namespace
}  // namespace deepvein
