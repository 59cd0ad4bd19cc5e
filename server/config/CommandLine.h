#pragma once

// deepvein-server's settings from flags and environment (a flag wins over its variable), and
// the admin command when one is given after them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/host/ServerConfig.h"

namespace deepvein::backend {

struct CommandLine {
    ServerConfig Config;
    bool ShowHelp = false;
    std::vector<std::string> Admin;  // e.g. {"ban", "<uid>"}; empty to serve
};

// `environment` looks a variable up (getenv in the program, a table in tests). Nothing, with
// `error` filled, on an unknown flag or a bad value.
std::optional<CommandLine> ParseCommandLine(
    const std::vector<std::string>& args,
    const std::function<std::optional<std::string>(const std::string&)>& environment,
    std::string& error);

std::string HelpText();

}  // namespace deepvein::backend
