#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdSimulationSettings.h"
#include "engine/ads/SimulatedAdSdk.h"
#include "engine/app/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Node.h"
#include "game/ads/AdsRoot.h"
#include "game/ads/CASAd.h"
#include "game/core/GameEngineSettings.h"
#include "tests/engine/support/CapturedLog.h"

namespace deepvein::testing {

// The ad root alone on a headless engine, with the simulated SDK and its overlay; by default
// nothing loads by itself (a load takes an hour), so each test says when a video is there.
class AdRig : public ::testing::Test {
protected:
    static engine::AdSimulationSettings Quiet() {
        engine::AdSimulationSettings settings;
        settings.loadDelaySeconds = 3600.0;
        return settings;
    }

    explicit AdRig(engine::AdSimulationSettings settings = Quiet()) {
        _root = &_engine.GetScene().Instantiate([settings] { return AdsRoot::Template(settings); });
        Frame();
    }

    void Frame() { _engine.Frame(1.0 / 60); }
    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            Frame();
        }
    }
    CASAd& Root() { return *_root->GetComponent<CASAd>(); }
    engine::SimulatedAdSdk& Sdk() { return *_root->GetComponent<engine::SimulatedAdSdk>(); }
    // Presses the centre of the node as a finger would; answers what handled it.
    engine::Node* Press(std::string_view path) {
        engine::Node* node = _engine.GetScene().Find(path);
        if (node == nullptr) {
            ADD_FAILURE() << "no node at " << path;
            return nullptr;
        }
        return engine::PointerInput::Press(_engine.GetScene(), node->WorldRect().Center()).handler;
    }
    // The advertising lines of the log since the last call.
    std::vector<std::string> AdLines() {
        std::vector<std::string> lines;
        for (std::string& line : _log.Take()) {
            if (line.find("CAS") != std::string::npos || line.find("Error") != std::string::npos) {
                lines.push_back(std::move(line));
            }
        }
        return lines;
    }

    engine::testing::CapturedLog _log;
    engine::Engine _engine{GameEngineSettings()};
    engine::Node* _root = nullptr;
};

}  // namespace deepvein::testing
