/*
 * Reads the leaderboard entries from the store into the index on a separate thread, trying again
 * after a failure. Run collects the entries, loads them in one go, refreshes the bans and sets
 * _loaded, which WaitUntilLoaded waits for. _changed serves both ends: it announces the loaded
 * index and lets the destructor cut a retry pause short.
 */
#include "server/host/LeaderboardLoader.h"

#include <fmt/format.h>

#include <vector>

#include "server/observe/ServerLog.h"

namespace deepvein::backend {
namespace {

// Thrown from the visitor to leave the scan. It is not a std::exception, so the retry handler
// cannot take it for a failure.
struct Stopped {};

constexpr std::chrono::seconds kRetryPause{2};

}  // namespace

// _thread is declared last, so Run starts after the other members are initialized.
LeaderboardLoader::LeaderboardLoader(Storage& storage, LeaderboardIndex& index)
    : _storage(storage), _index(index), _thread([this] { Run(); }) {}

LeaderboardLoader::~LeaderboardLoader() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

bool LeaderboardLoader::WaitUntilLoaded(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [this] { return _loaded; });
}

void LeaderboardLoader::Run() {
    for (;;) {
        const auto start = std::chrono::steady_clock::now();
        try {
            // Fresh for each attempt, so entries from a scan that failed halfway are not loaded
            // twice.
            std::vector<LeaderboardEntry> entries;
            _storage.ForEachLeaderboardEntry([&](LeaderboardEntry&& entry) {
                if (_stopping.load(std::memory_order_relaxed)) {
                    throw Stopped{};
                }
                entries.push_back(std::move(entry));
            });
            const std::size_t players = entries.size();
            _index.Load(std::move(entries));
            // Bans set while the keys were read.
            _index.SyncBans(_storage.BannedUids());
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ServerLog::Info(
                fmt::format("leaderboards ready: {} players in {:.1f} s", players, seconds));
            {
                std::lock_guard lock(_mutex);
                _loaded = true;
            }
            _changed.notify_all();
            return;
        } catch (const Stopped&) {
            return;
        } catch (const std::exception& failure) {
            ServerLog::Error(std::string("loading the leaderboards failed, retrying: ") +
                             failure.what());
        }
        std::unique_lock lock(_mutex);
        if (_changed.wait_for(lock, kRetryPause, [this] { return _stopping.load(); })) {
            return;
        }
    }
}

}  // namespace deepvein::backend
