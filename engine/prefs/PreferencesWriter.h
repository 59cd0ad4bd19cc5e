#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace deepvein::engine {

// Writes the preferences file on its own thread so a save never stalls a frame on fsync. Only the
// newest text matters: a text submitted while another is waiting replaces it.
class PreferencesWriter {
public:
    explicit PreferencesWriter(std::filesystem::path file);
    // Writes what is still waiting, then stops the thread.
    ~PreferencesWriter();
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    void Submit(std::string text);
    // Blocks until every submitted text has been written (or has failed).
    void Flush();
    // The reason of the last failed write, once; read on the main thread, which owns the log.
    std::optional<std::string> TakeError();

private:
    void Run();

    std::filesystem::path _file;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::optional<std::string> _pending;
    std::optional<std::string> _error;
    bool _writing = false;
    bool _stopping = false;
    std::thread _thread;  // last: starts once everything above exists
};

}  // namespace deepvein::engine
