#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace deepvein::engine {

// The driver's commands by name. Game code registers its own (`state`, `prefs`) next to the
// engine's; a command answers an object that the driver sends back with "ok": true, or throws
// DriverError.
class CommandRegistry {
public:
    using Json = nlohmann::json;
    using Command = std::function<Json(const Json& request)>;

    // Replaces a command of the same name.
    void Register(std::string name, std::string summary, Command command);
    void Unregister(std::string_view name);
    const Command* Find(std::string_view name) const;
    // Every command with its one-line summary, by name.
    std::vector<std::pair<std::string, std::string>> List() const;

    // Reading arguments; each throws DriverError naming the argument.
    static double Number(const Json& request, const char* name);
    static std::string String(const Json& request, const char* name);
    static bool Bool(const Json& request, const char* name);

private:
    struct Entry {
        std::string summary;
        Command command;
    };
    std::map<std::string, Entry, std::less<>> _commands;
};

}  // namespace deepvein::engine
