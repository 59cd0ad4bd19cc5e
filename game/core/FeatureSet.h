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
    // Fills the panels of a built main screen (the "GameCanvas" node).
    void FillPanels(engine::Node& gameCanvas, const UiClips& clips) const;
    void ShowScreen(Game& game, GameCanvas& screen) const;
    void RegisterCommands(engine::CommandRegistry& commands) const;

    const std::vector<Feature>& All() const { return *_features; }

private:
    std::shared_ptr<const std::vector<Feature>> _features =
        std::make_shared<const std::vector<Feature>>();
};

}  // namespace deepvein
