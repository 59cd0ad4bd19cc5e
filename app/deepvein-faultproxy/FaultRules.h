#pragma once

// What the fault proxy does to each request: pass it on, or one fault, chosen by the first rule
// whose path prefix the request's path starts with. Rules change at run time through one-line
// commands, so a scenario can take the backend away and give it back while the game plays.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deepvein::faultproxy {

enum class FaultKind {
    Pass,    // forwarded as it is
    Refuse,  // no listener: connections are refused
    Stall,   // the request is read and never answered
    Status,  // answered with `status` and a JSON error, never forwarded
    Cut,     // forwarded; the answer's head and half its body, then the connection closes
    Delay,   // forwarded after `seconds`
};

struct Fault {
    FaultKind kind = FaultKind::Pass;
    int status = 503;
    double seconds = 0.0;

    friend bool operator==(const Fault&, const Fault&) = default;
};

struct FaultRule {
    std::string pathPrefix;  // empty: every path
    Fault fault;

    friend bool operator==(const FaultRule&, const FaultRule&) = default;
};

// A control command, parsed:
//   pass | refuse | stall | status CODE | cut | delay SECONDS   [on PATH-PREFIX]
//   clear                        every rule gone: everything passes
//   stats                        the counts so far
// A fault without "on" replaces every rule; with "on" it goes before the others.
struct Command {
    enum class Kind { SetFault, Clear, Stats };
    Kind kind = Kind::Clear;
    FaultRule rule;
};

// The command in `line`, or nothing with `error` saying what is wrong.
std::optional<Command> ParseCommand(std::string_view line, std::string& error);

// The rules in force; shared by the control thread and the connections.
class FaultRules {
public:
    void Apply(const FaultRule& rule);
    void Clear();
    Fault For(std::string_view path) const;
    // Whether any rule refuses connections: the listener is closed while one does.
    bool Refusing() const;
    std::vector<FaultRule> Rules() const;

private:
    mutable std::mutex _mutex;
    std::vector<FaultRule> _rules;
};

std::string Describe(const Fault& fault);

}  // namespace deepvein::faultproxy
