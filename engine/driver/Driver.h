#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogOutput.h"
#include "engine/driver/CommandRegistry.h"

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
    Json NodeAt(const Json& request);
    Json Tree(const Json& request);
    Json Type(const Json& request);
    Json TakeLog();
    class Node& Resolve(const Json& request);

    Engine& _engine;
    DriverHost& _host;
    CommandRegistry _commands;
    std::vector<std::string> _lines;
    bool _finished = false;
    LogOutput::Redirect _capture;
};

}  // namespace deepvein::engine
