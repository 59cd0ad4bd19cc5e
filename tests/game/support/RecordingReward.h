#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/interfaces/IReward.h"

namespace deepvein::testing {

// A buyer that writes down what it was told, and can look at the world when it is granted.
class RecordingReward : public IReward {
public:
    void Reward(bool isSound) override {
        calls.push_back(isSound ? "Reward(true)" : "Reward(false)");
        if (onReward) {
            onReward();
        }
    }
    void Invalid() override { calls.push_back("Invalid"); }

    std::vector<std::string> calls;
    std::function<void()> onReward;
};

}  // namespace deepvein::testing
