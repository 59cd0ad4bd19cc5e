#include "server/admin/AdminCommand.h"

#include "server/webapi/GameSettings.h"

namespace deepvein::backend {
namespace {

constexpr int kUsageError = 2;

bool Switch(const std::string& text, bool& on) {
    if (text != "on" && text != "off") {
        return false;
    }
    on = text == "on";
    return true;
}

}  // namespace

int RunAdminCommand(Storage& storage, const std::vector<std::string>& args, std::string& output) {
    if (args.size() < 2 || args[0] != "admin") {
        output = "expected: admin ban|unban|maintenance|versions|force-update ... (see --help)";
        return kUsageError;
    }
    const std::string& command = args[1];
    GameSettings settings(storage);
    bool on = false;
    if ((command == "ban" || command == "unban") && args.size() == 3) {
        storage.SetBanned(args[2], command == "ban");
        output = (command == "ban" ? "banned " : "unbanned ") + args[2];
        return 0;
    }
    if (command == "maintenance" && args.size() == 3 && Switch(args[2], on)) {
        settings.SetMaintenance(on);
        output = std::string("maintenance ") + args[2];
        return 0;
    }
    if (command == "force-update" && args.size() == 3 && Switch(args[2], on)) {
        settings.SetForceUpdate(on);
        output = std::string("force-update ") + args[2];
        return 0;
    }
    if (command == "versions" && args.size() >= 3) {
        settings.SetVersions({args.begin() + 2, args.end()});
        output = "versions set";
        return 0;
    }
    output = "bad admin command (see --help)";
    return kUsageError;
}

}  // namespace deepvein::backend
