#pragma once

#include "protocol/LeaderboardResult.h"

namespace deepvein {

// Receives a finished leaderboard query (implemented by the leaderboard popup).
class IFirestoreDB {
public:
    virtual ~IFirestoreDB() = default;
    virtual void QuerySnapshot(const protocol::LeaderboardResult& querySnapshot) = 0;
};

}  // namespace deepvein
