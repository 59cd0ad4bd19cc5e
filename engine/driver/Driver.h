#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/driver/CommandRegistry.h"
#include "log/LogCapture.h"

namespace deepvein::engine {

class DriverHost;
class Engine;

// Drives the running program from outside: one JSON command per line in, one JSON answer per
// line out (the protocol is in docs/DRIVER.md). While it lives, log lines are kept for the `log`
// command (and still written to standard error).
class Driver {
public:
    Driver(Engine& engine, DriverHost& host);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    CommandRegistry& Commands() { return _commands; }

    // Answers one command line; never throws.
    std::string Handle(std::string_view line);
    // Reads commands until `quit` or the end of the input (which quits too); answers 0.
    int Run(std::istream& in, std::ostream& out);
    bool Finished() const { return _finished; }

private:
    using Json = nlohmann::json;

    void RegisterBuiltins();
    Json Advance(const Json& request);
    Json Tap(const Json& request);
    Json Click(const Json& request);
    Json Scroll(const Json& request);
    Json NodeAt(const Json& request);
    Json Tree(const Json& request);
    Json Type(const Json& request);
    Json TakeLog();
    class Node& Resolve(const Json& request);

    Engine& _engine;
    DriverHost& _host;
    CommandRegistry _commands;
    bool _finished = false;
    // Lines from every thread (the embedded backend writes from its own).
    logging::LogCapture _capture{logging::LogCapture::Echo::StandardError};
};

}  // namespace deepvein::engine
