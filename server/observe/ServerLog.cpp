/*
 * Puts the level in brackets before the message and hands the finished line to the engine's log
 * output.
 */
#include "server/observe/ServerLog.h"

#include <mutex>
#include <string>

#include "engine/core/LogOutput.h"

namespace deepvein::backend {
namespace {

void WriteLine(std::string_view level, std::string_view message) {
    static std::mutex mutex;
    std::string line = "[";
    line += level;
    line += "]: ";
    line += message;
    // One mutex serves all three levels, and it is taken only once the line is built, so threads
    // wait for writes and not for string work.
    std::lock_guard lock(mutex);
    engine::LogOutput::Write(line);
}

}  // namespace

void ServerLog::Info(std::string_view message) {
    WriteLine("Info", message);
}
void ServerLog::Warning(std::string_view message) {
    WriteLine("Warning", message);
}
void ServerLog::Error(std::string_view message) {
    WriteLine("Error", message);
}

}  // namespace deepvein::backend
