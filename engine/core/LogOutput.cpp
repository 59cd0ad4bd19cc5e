/*
 * Sends log lines to one replaceable sink, which Redirect swaps and later restores.
 */
#include "engine/core/LogOutput.h"

#include <cstdio>
#include <utility>

namespace deepvein::engine {
namespace {

void WriteToStderr(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

// The registered output; swapped only through Redirect.
LogOutput::Sink& CurrentSink() {
    // Created on first use, so logging works even during static initialisation.
    static LogOutput::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

void LogOutput::Write(std::string_view line) {
    CurrentSink()(line);
}

LogOutput::Redirect::Redirect(Sink sink)
    : _previous(std::exchange(CurrentSink(), std::move(sink))) {}

LogOutput::Redirect::~Redirect() {
    // Nested guards must end in reverse order, or an older sink is put back too early.
    CurrentSink() = std::move(_previous);
}

}  // namespace deepvein::engine
