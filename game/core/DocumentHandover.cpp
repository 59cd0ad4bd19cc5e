/*
 * Turns a stored document into the running game's state from one corrected copy, which feeds the
 * clock, the name, the features and the save in that order.
 */
#include "game/core/DocumentHandover.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "framework/log/Log.h"
#include "framework/server/IServer.h"
#include "game/core/Game.h"
#include "game/core/SyncData.h"
#include "protocol/PlayerDocumentRanges.h"

namespace deepvein {

void DocumentHandover::Apply(const protocol::PlayerDocument& stored, Game& game, SyncData& save) {
    // A stored value no game can reach (negative gold, an infinite amount) is not played.
    protocol::PlayerDocument loaded = stored;
    // Only the copy is clamped, so `stored` still holds the bad values that the range check
    // describes in the warning.
    if (protocol::ClampPlayerDocument(loaded)) {
        Log::Warning("Stored values out of range were brought within it: " +
                     protocol::CheckPlayerDocumentRanges(stored).Error().Describe());
    }
    game.Server().LoadTime(SavedClock(loaded));
    game.LoadPlayerName(loaded.System.PlayerName.value_or(std::string{}));
    game.Features().Load(game, loaded);
    save.KeepStoredSections(loaded);
}

std::int64_t DocumentHandover::SavedClock(const protocol::PlayerDocument& loaded) {
    return loaded.Game.LocalTime != 0 ? loaded.Game.LocalTime : loaded.System.LocalTime;
}

BigValue DocumentHandover::GetBigDouble(const protocol::OptionalString& value) {
    if (!value || value->empty()) {
        return BigValue();
    }
    std::string lower = *value;
    // The lambda takes an unsigned char because std::tolower is undefined for a negative char,
    // which a byte outside ASCII can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return BigValue::Parse(lower);
}

}  // namespace deepvein
