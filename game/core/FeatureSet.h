#pragma once

#include <memory>
#include <vector>

#include "game/core/Feature.h"

namespace deepvein {

// The features a game is built with, in their start-up order, and each step of the start-up and
// the save run over all of them. Copies share one list.
class FeatureSet {
public:
    FeatureSet() = default;
    // Names must differ: registering one feature twice is a programmer error.
    explicit FeatureSet(std::vector<Feature> features);

    void AddComponents(const FeatureServices& services) const;
    void Load(Game& game, const protocol::PlayerDocument& loaded) const;
    void Save(const Game& game, protocol::PlayerDocument& saved) const;
    void PostInitialize(Game& game) const;
    void AddPopups(PopupTemplates& popups) const;
    // Fills the panels and the features' places of a built main screen (the "GameCanvas" node).
    void FillPanels(engine::Node& gameCanvas, const UiClips& clips) const;
    void FillPlaces(engine::Node& gameCanvas) const;
    // Readies the panel whose node is `panel`, when a feature fills it.
    void InitializePanel(engine::Node& panel) const;
    void InitializePlaces(engine::Node& gameCanvas) const;
    // The advertising root's template, or an empty one when no feature shows ads. Two features
    // filling it is a programmer error.
    engine::Template AdsRoot(const engine::AdSettingsSource& settings) const;
    void ShowScreen(Game& game, IScreenPlaces& screen) const;
    void RegisterCommands(engine::CommandRegistry& commands) const;

    const std::vector<Feature>& All() const { return *_features; }

private:
    std::shared_ptr<const std::vector<Feature>> _features =
        std::make_shared<const std::vector<Feature>>();
};

}  // namespace deepvein
