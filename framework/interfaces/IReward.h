#pragma once

namespace deepvein {

// Anything that can be granted after a payment or an advertisement watched to the end.
class IReward {
public:
    virtual ~IReward() = default;

    // Grant it. isSound is true after a gold or gem payment or a free claim, false after an ad.
    virtual void Reward(bool isSound) = 0;

    // The payment or the advertisement failed.
    virtual void Invalid() = 0;
};

}  // namespace deepvein
