#pragma once

#include "protocol/PlayerDocument.h"

namespace deepvein {

// Builds the whole document to save from the live game, every time a save is made.
class ISync {
public:
    virtual ~ISync() = default;
    virtual protocol::PlayerDocument GetSync() = 0;
};

}  // namespace deepvein
