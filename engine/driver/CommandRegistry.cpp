/*
 * Stores commands by name in an ordered map and reads typed arguments out of a JSON request. A
 * caller gets a command from Find and invokes it itself; the command then pulls its fields through
 * Number, String and Bool, which turn a missing or mistyped field into a DriverError.
 */
#include "engine/driver/CommandRegistry.h"

#include "engine/driver/DriverError.h"

namespace deepvein::engine {

void CommandRegistry::Register(std::string name, std::string summary, Command command) {
    _commands[std::move(name)] = Entry{std::move(summary), std::move(command)};
}

void CommandRegistry::Unregister(std::string_view name) {
    const auto it = _commands.find(name);
    if (it != _commands.end()) {
        _commands.erase(it);
    }
}

// The pointer leads into the map entry, so it survives other commands being added but not the
// unregistering of this one.
const CommandRegistry::Command* CommandRegistry::Find(std::string_view name) const {
    const auto it = _commands.find(name);
    return it != _commands.end() ? &it->second.command : nullptr;
}

std::vector<std::pair<std::string, std::string>> CommandRegistry::List() const {
    std::vector<std::pair<std::string, std::string>> list;
    for (const auto& [name, entry] : _commands) {
        list.emplace_back(name, entry.summary);
    }
    return list;
}

// Integers count as numbers and are converted, so 2 and 2.0 read alike, while a quoted "2" is
// refused.
double CommandRegistry::Number(const Json& request, const char* name) {
    const auto it = request.find(name);
    if (it == request.end() || !it->is_number()) {
        throw DriverError(std::string("\"") + name + "\" must be a number");
    }
    return it->get<double>();
}

std::string CommandRegistry::String(const Json& request, const char* name) {
    const auto it = request.find(name);
    if (it == request.end() || !it->is_string()) {
        throw DriverError(std::string("\"") + name + "\" must be a string");
    }
    return it->get<std::string>();
}

bool CommandRegistry::Bool(const Json& request, const char* name) {
    const auto it = request.find(name);
    if (it == request.end() || !it->is_boolean()) {
        throw DriverError(std::string("\"") + name + "\" must be true or false");
    }
    return it->get<bool>();
}

}  // namespace deepvein::engine
