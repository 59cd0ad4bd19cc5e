/*
 * Runs each start-up, screen and save step as one pass over the shared feature list, calling the
 * hooks a feature filled in and skipping the rest. The list is fixed at construction, so every
 * pass visits the features in registration order. Screen nodes are found by path: the Fill methods
 * stop on a missing node, while the Initialize methods pass over it.
 */
#include "game/core/FeatureSet.h"

#include <set>
#include <string>

#include "engine/scene/Node.h"
#include "game/core/ProgrammerError.h"

namespace deepvein {

FeatureSet::FeatureSet(std::vector<Feature> features) {
    std::set<std::string, std::less<>> names;
    for (const Feature& feature : features) {
        // insert gives false in `second` when the name is already there, so the second feature of
        // that name is the one reported.
        if (!names.insert(feature.name).second) {
            ProgrammerError("feature \"" + feature.name + "\" is registered twice");
        }
    }
    // The list is const behind a shared pointer, so copying a FeatureSet into a template's lambda
    // copies no features, and no copy can change what another sees.
    _features = std::make_shared<const std::vector<Feature>>(std::move(features));
}

void FeatureSet::AddComponents(const FeatureServices& services) const {
    for (const Feature& feature : *_features) {
        // Calling an empty std::function throws std::bad_function_call, so each optional hook is
        // tested first, here and in the passes below.
        if (feature.components) {
            feature.components(services);
        }
    }
}

void FeatureSet::Load(Game& game, const protocol::PlayerDocument& loaded) const {
    for (const Feature& feature : *_features) {
        if (feature.load) {
            feature.load(game, loaded);
        }
    }
}

void FeatureSet::Save(const Game& game, protocol::PlayerDocument& saved) const {
    for (const Feature& feature : *_features) {
        if (feature.save) {
            feature.save(game, saved);
        }
    }
}

void FeatureSet::PostInitialize(Game& game) const {
    for (const Feature& feature : *_features) {
        if (feature.postInitialize) {
            feature.postInitialize(game);
        }
    }
}

void FeatureSet::AddPopups(PopupTemplates& popups) const {
    for (const Feature& feature : *_features) {
        if (feature.popups) {
            feature.popups(popups);
        }
    }
}

void FeatureSet::FillPanels(engine::Node& gameCanvas, const UiClips& clips) const {
    for (const Feature& feature : *_features) {
        if (!feature.panel) {
            continue;
        }
        // A panel named "MinersPanel" is looked up as "Ui/Panel/MinersPanel/Content"; renaming a
        // node on that path in the screen's template stops the game here.
        engine::Node* content = gameCanvas.Find("Ui/Panel/" + feature.panel->name + "/Content");
        if (content == nullptr) {
            ProgrammerError("feature \"" + feature.name +
                            "\" fills a panel the main screen lacks: " + feature.panel->name);
        }
        feature.panel->build(*content, clips);
    }
}

void FeatureSet::FillPlaces(engine::Node& gameCanvas) const {
    for (const Feature& feature : *_features) {
        for (const FeaturePlace& place : feature.places) {
            engine::Node* node = gameCanvas.Find(place.path);
            if (node == nullptr) {
                ProgrammerError("feature \"" + feature.name +
                                "\" fills a place the main screen lacks: " + place.path);
            }
            place.build(*node);
        }
    }
}

void FeatureSet::InitializePanel(engine::Node& panel) const {
    for (const Feature& feature : *_features) {
        // The optional comes first in the test, since reading through an empty one is undefined.
        // Matching is by node name, so a panel that no feature fills is left alone.
        if (feature.panel && feature.panel->initialize && feature.panel->name == panel.Name()) {
            if (engine::Node* content = panel.Find("Content")) {
                feature.panel->initialize(*content);
            }
        }
    }
}

void FeatureSet::InitializePlaces(engine::Node& gameCanvas) const {
    for (const Feature& feature : *_features) {
        for (const FeaturePlace& place : feature.places) {
            engine::Node* node = gameCanvas.Find(place.path);
            if (place.initialize && node != nullptr) {
                place.initialize(*node);
            }
        }
    }
}

engine::Template FeatureSet::AdsRoot(const engine::AdSettingsSource& settings) const {
    engine::Template root;
    for (const Feature& feature : *_features) {
        if (!feature.adsRoot) {
            continue;
        }
        // The test looks at the template made so far, not at how many features have the hook: one
        // that returned an empty template does not block a later feature.
        if (root) {
            ProgrammerError("feature \"" + feature.name + "\" makes a second advertising root");
        }
        root = feature.adsRoot(settings);
    }
    return root;
}

void FeatureSet::ShowScreen(Game& game, IScreenPlaces& screen) const {
    for (const Feature& feature : *_features) {
        if (feature.screen) {
            feature.screen(game, screen);
        }
    }
}

void FeatureSet::RegisterCommands(engine::CommandRegistry& commands) const {
    for (const Feature& feature : *_features) {
        if (feature.commands) {
            feature.commands(commands);
        }
    }
}

}  // namespace deepvein
