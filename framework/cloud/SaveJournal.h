#pragma once

// The last document sent to the cloud, kept on disk until the cloud has acknowledged it, so a
// crash or a quit during an outage loses nothing: the next start sends it again. One file per
// account and backend (mode 0600, written atomically); the disk work runs on threads of its own.

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/LatestWinsWriter.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class SaveJournal {
public:
    struct Entry {
        std::int64_t sequence = 0;  // the number it was sent with
        protocol::PlayerDocument document;
    };

    // The journal of player `uid` on the backend named `backendKey`, in `directory`.
    static std::filesystem::path FileFor(const std::filesystem::path& directory,
                                         std::string_view backendKey, std::string_view uid);

    // Starts reading what an earlier run left in `file`. An empty path keeps nothing.
    SaveJournal(std::filesystem::path file, std::string uid);
    // Finishes the last change.
    ~SaveJournal();
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // The earlier run's entry has been read (or there was none to read); never waits.
    bool IsRead();
    // That entry, once: none when the file was missing, unreadable or another player's.
    std::optional<Entry> TakeLeftOver();

    // Keeps `encodedDocument` (the JSON sent) as save number `sequence`.
    void Record(std::int64_t sequence, const std::string& encodedDocument);
    // The cloud holds save `sequence`: the file goes once nothing newer is kept in it.
    void Acknowledged(std::int64_t sequence);
    // The file goes whatever it holds: the player gave up what it kept.
    void Forget();
    // The highest number recorded, 0 before any.
    std::int64_t Recorded() const { return _recorded; }

    // Waits until the file holds the last change: for tests.
    void Flush();
    // The reason of the last failed write, once (main thread: it owns the log).
    std::optional<std::string> TakeError();

private:
    std::filesystem::path _file;
    std::string _uid;
    std::future<std::optional<Entry>> _reading;
    std::optional<Entry> _leftOver;
    std::int64_t _recorded = 0;
    bool _read = false;
    std::unique_ptr<engine::LatestWinsWriter> _writer;  // none without a file
};

}  // namespace deepvein
