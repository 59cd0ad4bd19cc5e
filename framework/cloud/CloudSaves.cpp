/*
 * Keeps one save queue per player and drives them all: the frame event pumps each queue, and
 * quitting pumps them in a blocking loop instead. Queues are made by For on first use and are
 * never removed here, so a player's unsent saves stay in the map after another player takes over.
 */
#include "framework/cloud/CloudSaves.h"

#include <thread>

#include "engine/web/WebClient.h"

namespace deepvein {
namespace {

// Between polls while quitting: short against the deadline, long enough not to spin.
constexpr std::chrono::milliseconds kFlushPollInterval{2};

}  // namespace

CloudSaves::CloudSaves(engine::WebClient& web, BackendAddress address, ISessionTokenSource& tokens,
                       engine::EventView<> frames, SaveQueue::Clock clock, Journals journals)
    : _web(web),
      _address(std::move(address)),
      _tokens(tokens),
      _clock(std::move(clock)),
      _journals(std::move(journals)),
      _frames(frames.Subscribe([this] { Pump(); })) {}

SaveQueue& CloudSaves::For(const std::string& uid) {
    auto found = _queues.find(uid);
    if (found == _queues.end()) {
        // The journal is tied to both backend and player. With no directory the queue gets a null
        // journal.
        auto journal =
            _journals.directory.empty()
                ? nullptr
                : std::make_unique<SaveJournal>(
                      SaveJournal::FileFor(_journals.directory, _journals.backendKey, uid), uid);
        found = _queues
                    .emplace(uid, std::make_unique<SaveQueue>(_web, _address, uid, _tokens, _clock,
                                                              std::move(journal)))
                    .first;
    }
    // The map holds pointers and nothing erases them, so this reference stays good while later
    // players are added.
    return *found->second;
}

void CloudSaves::Pump() {
    for (auto& [uid, queue] : _queues) {
        queue->Pump(false);
    }
}

bool CloudSaves::IsSettled() const {
    for (const auto& [uid, queue] : _queues) {
        if (!queue->IsSettled()) {
            return false;
        }
    }
    return true;
}

// The deadline is checked after pumping, so even one already past gives every queue one forced
// pump.
bool CloudSaves::FlushForQuit(std::chrono::steady_clock::time_point deadline) {
    while (true) {
        for (auto& [uid, queue] : _queues) {
            queue->Pump(true);
        }
        if (IsSettled() || std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        // This loop holds the main thread, so answers are polled for here.
        _web.Poll();
        std::this_thread::sleep_for(kFlushPollInterval);
    }
    for (auto& [uid, queue] : _queues) {
        queue->Pump(false);
    }
    for (const auto& [uid, queue] : _queues) {
        // One queue waiting for its session makes the result false, whatever IsSettled says.
        if (queue->WaitsForSession()) {
            return false;  // kept for a session that never came back
        }
    }
    return IsSettled();
}

}  // namespace deepvein
