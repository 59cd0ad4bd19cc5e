#include "framework/cloud/CloudSaves.h"

#include <thread>

#include "engine/web/WebClient.h"

namespace deepvein {
namespace {

// Between polls while quitting: short against the deadline, long enough not to spin.
constexpr std::chrono::milliseconds kFlushPollInterval{2};

}  // namespace

CloudSaves::CloudSaves(engine::WebClient& web, BackendAddress address,
                       const ISessionTokenSource& tokens, engine::EventView<> frames,
                       SaveQueue::Clock clock)
    : web_(web),
      address_(std::move(address)),
      tokens_(tokens),
      clock_(std::move(clock)),
      frames_(frames.Subscribe([this] { Pump(); })) {}

SaveQueue& CloudSaves::For(const std::string& uid) {
    auto found = queues_.find(uid);
    if (found == queues_.end()) {
        found =
            queues_.emplace(uid, std::make_unique<SaveQueue>(web_, address_, uid, tokens_, clock_))
                .first;
    }
    return *found->second;
}

void CloudSaves::Pump() {
    for (auto& [uid, queue] : queues_) {
        queue->Pump(false);
    }
}

bool CloudSaves::IsSettled() const {
    for (const auto& [uid, queue] : queues_) {
        if (!queue->IsSettled()) {
            return false;
        }
    }
    return true;
}

bool CloudSaves::FlushForQuit(std::chrono::steady_clock::time_point deadline) {
    while (true) {
        for (auto& [uid, queue] : queues_) {
            queue->Pump(true);
        }
        if (IsSettled() || std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        web_.Poll();
        std::this_thread::sleep_for(kFlushPollInterval);
    }
    for (auto& [uid, queue] : queues_) {
        queue->Pump(false);
    }
    return IsSettled();
}

}  // namespace deepvein
