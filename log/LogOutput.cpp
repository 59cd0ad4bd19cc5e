#include "log/LogOutput.h"

#include <cassert>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "log/LogLine.h"

namespace deepvein::logging {
namespace {

// The output is process-wide by nature: it is the one place every thread writes to.
struct Output {
    std::mutex mutex;
    LogOutput::Sink sink = LogOutput::WriteToStandardError;
};

// Never destroyed, so a thread still logging while the program exits finds it intact.
Output& TheOutput() {
    static Output* const output = new Output();
    return *output;
}

// True on a thread while it runs the sink, whose lock it then holds.
thread_local bool tInSink = false;

// Marks the running sink, and clears the mark even when the sink throws.
class InSink {
public:
    InSink() { tInSink = true; }
    ~InSink() { tInSink = false; }
    InSink(const InSink&) = delete;
    InSink& operator=(const InSink&) = delete;
};

}  // namespace

void LogOutput::Write(std::string_view line) {
    if (tInSink) {
        WriteToStandardError(line);
        return;
    }
    Output& output = TheOutput();
    const std::lock_guard lock(output.mutex);
    const InSink running;
    output.sink(line);
}

void LogOutput::Write(LogLevel level, std::string_view message) {
    Write(FormatLogLine(level, message));
}

void LogOutput::WriteToStandardError(std::string_view line) {
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line).push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
}

LogOutput::Redirect::Redirect(Sink sink) {
    assert(!tInSink && "a sink cannot redirect the output it runs under");
    Output& output = TheOutput();
    const std::lock_guard lock(output.mutex);
    _previous = std::exchange(output.sink, std::move(sink));
}

LogOutput::Redirect::~Redirect() {
    assert(!tInSink && "a sink cannot redirect the output it runs under");
    Output& output = TheOutput();
    const std::lock_guard lock(output.mutex);
    output.sink = std::move(_previous);
}

}  // namespace deepvein::logging
