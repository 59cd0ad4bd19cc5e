#pragma once

#include "game/bonuses/BonusData.h"

namespace deepvein {

// One bonus at run time: its catalogue entry and whether it was granted, for good.
class Bonus {
public:
    Bonus(BonusData data, bool done) : _data(std::move(data)), _done(done) {}

    const BonusData& Data() const { return _data; }
    bool Done() const { return _done; }
    void IsDone() { _done = true; }

private:
    BonusData _data;
    bool _done = false;
};

}  // namespace deepvein
