#include "server/host/UnsettledSaves.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace deepvein::backend {

void UnsettledSaves::Note(const std::string& uid) {
    std::lock_guard lock(_mutex);
    _uids.insert(uid);
}

void UnsettledSaves::Settle(Storage& storage, Leaderboards& boards) {
    std::vector<std::string> uids;
    {
        std::lock_guard lock(_mutex);
        uids.assign(_uids.begin(), _uids.end());
        _uids.clear();
    }
    for (std::size_t i = 0; i < uids.size(); ++i) {
        try {
            const auto stored = storage.LoadDocument(uids[i]);
            if (!stored) {
                continue;  // the player's first save never committed
            }
            const auto document = nlohmann::json::parse(stored->Text, nullptr, false);
            if (!document.is_object()) {
                continue;  // a document the store cannot read is on no board
            }
            LeaderboardEntry entry = EntryFromDocument(uids[i], document);
            entry.Sequence = stored->Sequence;
            entry.Banned = stored->Banned;
            boards.Upsert(entry);
        } catch (const StorageError&) {
            // Still away: this player and the rest wait for the next call.
            std::lock_guard lock(_mutex);
            _uids.insert(uids.begin() + static_cast<std::ptrdiff_t>(i), uids.end());
            return;
        }
    }
}

}  // namespace deepvein::backend
