#pragma once

namespace deepvein {

// What a bonus asks of the player outside the game.
enum class EnumBonus : int {
    Review = 0,        // rate the game in the store
    DownloadGame = 1,  // install another of the studio's games under the same account
    Community = 2,     // visit the community page
};

}  // namespace deepvein
