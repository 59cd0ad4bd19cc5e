#pragma once

// Every player's save queue, alive for the whole process so that a save survives the scene
// reload of a sign-out, and the one place that may make the main thread wait: quitting, until
// the saves are answered or a deadline passes.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/events/EventView.h"
#include "framework/cloud/SaveQueue.h"
#include "framework/server/BackendAddress.h"

namespace deepvein::engine {
class WebClient;
}

namespace deepvein {

class ISessionTokenSource;

class CloudSaves {
public:
    // Where the players' journals go: one file per player of the backend named `backendKey`
    // in `directory`; an empty directory keeps none.
    struct Journals {
        std::filesystem::path directory;
        std::string backendKey;
    };

    // `frames` is raised once a frame on the main thread (the engine's services event).
    CloudSaves(engine::WebClient& web, BackendAddress address, ISessionTokenSource& tokens,
               engine::EventView<> frames, SaveQueue::Clock clock = std::chrono::steady_clock::now,
               Journals journals = {});

    // The queue of player `uid`, made on first use.
    SaveQueue& For(const std::string& uid);

    // Sends what is due; run once a frame.
    void Pump();
    bool IsSettled() const;

    // Sends every waiting save at once and polls the web client until all are answered or
    // `deadline` passes; true when nothing was left unsaved (a save waiting for its player's
    // session was). Blocks: only for quitting.
    bool FlushForQuit(std::chrono::steady_clock::time_point deadline);

private:
    engine::WebClient& _web;
    BackendAddress _address;
    ISessionTokenSource& _tokens;
    SaveQueue::Clock _clock;
    Journals _journals;
    std::map<std::string, std::unique_ptr<SaveQueue>, std::less<>> _queues;
    engine::Subscription _frames;  // last: no frame can arrive before the rest exists
};

}  // namespace deepvein
