// deepvein-faultproxy: a loopback proxy that puts faults between the game and its backend.
//   deepvein-faultproxy --upstream PORT [--listen PORT]
// Prints {"port":N} once listening, then reads one command a line on standard input (see
// FaultRules.h) and answers each with one JSON line; ends at the end of its input.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/deepvein-faultproxy/FaultProxy.h"
#include "app/deepvein-faultproxy/FaultRules.h"

namespace {

using deepvein::faultproxy::Command;

// Parsed into a wider type so that 70000 is seen as too large and not wrapped to a valid port.
// Zero is accepted here, and main decides where it makes sense.
std::optional<std::uint16_t> Port(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

nlohmann::json Stats(const deepvein::faultproxy::FaultRules& rules,
                     const deepvein::faultproxy::FaultProxy& proxy) {
    // Both lists start as empty arrays, so a reader gets [] when there is nothing to report and
    // need not handle a missing key.
    nlohmann::json answer{
        {"ok", true}, {"rules", nlohmann::json::array()}, {"exchanges", nlohmann::json::array()}};
    // Rules and exchanges are two separate copies, each taken under its own lock, so a request may
    // finish between them.
    for (const auto& rule : rules.Rules()) {
        answer["rules"].push_back({{"on", rule.pathPrefix}, {"fault", Describe(rule.fault)}});
    }
    for (const auto& exchange : proxy.Exchanges()) {
        answer["exchanges"].push_back({{"method", exchange.method},
                                       {"path", exchange.path},
                                       {"fault", exchange.fault},
                                       {"status", exchange.status},
                                       {"saveSequence", exchange.saveSequence},
                                       {"answer", exchange.answer}});
    }
    return answer;
}

int Usage() {
    std::fprintf(stderr, "usage: deepvein-faultproxy --upstream PORT [--listen PORT]\n");
    // Exit status 2 marks wrong arguments, apart from 1 for a port that could not be opened.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::uint16_t> upstream;
    std::uint16_t listen = 0;
    // Flags come in pairs with their values, and a repeated flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const auto port = Port(argv[i + 1]);
        if (!port) {
            return Usage();
        }
        if (flag == "--upstream") {
            upstream = port;
        } else if (flag == "--listen") {
            listen = *port;
        } else {
            return Usage();
        }
    }
    // The program name plus whole pairs makes argc odd, so an even count means a flag without its
    // value, which the loop did not visit: "--upstream 9000 --listen" gives 4. Port 0 means any
    // free one for listening but names no backend.
    if (argc % 2 == 0 || !upstream || *upstream == 0) {
        return Usage();
    }

    // Declared before the proxy and so destroyed after it, because the proxy and its threads hold
    // a reference to these rules.
    deepvein::faultproxy::FaultRules rules;
    deepvein::faultproxy::FaultProxy proxy(rules, *upstream);
    std::string error;
    if (!proxy.Start(listen, error)) {
        std::fprintf(stderr, "deepvein-faultproxy: %s\n", error.c_str());
        return 1;
    }
    // endl flushes, which matters when a driver reads through a pipe and waits for this line.
    std::cout << nlohmann::json{{"port", proxy.Port()}}.dump() << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        nlohmann::json answer{{"ok", true}};
        // A bad or empty line gets an answer with ok false and the loop goes on, so replies stay
        // one to one with commands.
        const auto command = deepvein::faultproxy::ParseCommand(line, error);
        if (!command) {
            answer = {{"ok", false}, {"error", error}};
        } else if (command->kind == Command::Kind::Clear) {
            rules.Clear();
        } else if (command->kind == Command::Kind::Stats) {
            answer = Stats(rules, proxy);
        } else {
            // Requests that look up their fault from now on see the rule, but the listener follows
            // a refuse rule only at its next check, normally within 50 ms of this reply.
            rules.Apply(command->rule);
        }
        std::cout << answer.dump() << std::endl;
    }
    proxy.Stop();
    return 0;
}
