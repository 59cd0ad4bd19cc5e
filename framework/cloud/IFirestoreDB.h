#pragma once

#include "protocol/LeaderboardResult.h"

namespace deepvein {

// Receives a finished leaderboard query (implemented by the leaderboard popup).
class IFirestoreDB {
public:
    virtual ~IFirestoreDB() = default;
    virtual void QuerySnapshot(const protocol::LeaderboardResult& querySnapshot) = 0;
    // The query got no answer, or one that could not be read: the waiting can be ended on screen.
    virtual void QueryFailed() {}
};

}  // namespace deepvein
