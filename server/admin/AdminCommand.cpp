/*
 * Turns the words of one admin command into a change to the store, an output text and an exit
 * status. RunAdminCommand first offers the command to RunReviewCommand, then compares it with its
 * own names and their argument counts; the first match acts and returns, and whatever matches
 * nothing ends as a usage error. An import and a restore both announce the changed documents
 * through the same callback.
 */
#include "server/admin/AdminCommand.h"

#include <charconv>
#include <cstdint>
#include <fstream>

#include "server/admin/DocumentImporter.h"
#include "server/admin/ReviewCommands.h"
#include "server/webapi/GameSettings.h"

namespace deepvein::backend {
namespace {

// Exit status for a command that was not understood, as opposed to kFailed for one that was tried
// and did not fully succeed.
constexpr int kUsageError = 2;

// Takes only the exact words, so "ON" is refused, and leaves `on` untouched when it returns false.
bool Switch(const std::string& text, bool& on) {
    if (text != "on" && text != "off") {
        return false;
    }
    on = text == "on";
    return true;
}

constexpr int kFailed = 1;

void Replaced(const DocumentsReplaced& documentsReplaced, std::string& output) {
    // An empty std::function tests false, which is how the default argument ends up with the plain
    // notice.
    if (documentsReplaced) {
        documentsReplaced(output);
    } else {
        output += "\nboards need reindex";
    }
}

int Import(Storage& storage, const std::string& file, std::string& output,
           const DocumentsReplaced& documentsReplaced) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        output = "import: cannot read " + file;
        return kFailed;
    }
    const ImportReport report = ImportDocumentLines(storage, in);
    // Tests bad() and not fail(), because running into the end of the file can set the fail bit as
    // well.
    if (in.bad()) {
        output = "import: reading " + file + " failed";
        return kFailed;
    }
    for (const RefusedLine& line : report.Refused) {
        output += "line " + std::to_string(line.Line) + ": " + line.Reason + "\n";
    }
    output += "imported " + std::to_string(report.Imported) + " players, refused " +
              std::to_string(report.Refused.size()) + " lines";
    if (report.Failure) {
        output += "\nimport stopped: " + *report.Failure;
        output += report.Imported > 0
                      ? "\nthe players stored before stay; the same file again stores the rest"
                      : "\nnothing was stored";
    }
    // Also runs after an import that stopped halfway, since the batches it kept have changed the
    // store.
    if (report.Imported > 0) {
        output += "\na running server shows them after its next start";
        Replaced(documentsReplaced, output);
    }
    // Refused lines alone are enough for status 1: with 9 players imported and 1 line refused, a
    // script still sees that the file did not go in whole.
    return report.Refused.empty() && !report.Failure ? 0 : kFailed;
}

}  // namespace

int RunAdminCommand(Storage& storage, const std::vector<std::string>& args, std::string& output,
                    const DocumentsReplaced& documentsReplaced) {
    // Guarantees that args[1] exists for the code below.
    if (args.size() < 2 || args[0] != "admin") {
        output =
            "expected: admin "
            "ban|unban|maintenance|versions|force-update|clock-offset|import|backup|"
            "restore|review|kept "
            "... (see --help)";
        return kUsageError;
    }
    if (int status = 0; RunReviewCommand(storage, args, output, status)) {
        return status;
    }
    const std::string& command = args[1];
    GameSettings settings(storage);
    bool on = false;
    // Here and below, a known command with the wrong number of arguments fails its condition and
    // falls through to the usage error at the end.
    if ((command == "ban" || command == "unban") && args.size() == 3) {
        storage.SetBanned(args[2], command == "ban");
        output = (command == "ban" ? "banned " : "unbanned ") + args[2];
        return 0;
    }
    // Switch comes last because it reads args[2], which exists only once the size test has passed.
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
    if (command == "clock-offset" && args.size() == 3) {
        std::int64_t seconds = 0;
        const std::string& text = args[2];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // The end test refuses trailing text: "60s" parses as 60 but stops at the s. A number too
        // large for 64 bits arrives as an error.
        if (error != std::errc{} || end != text.data() + text.size() ||
            seconds < -GameSettings::kMaxClockOffset || seconds > GameSettings::kMaxClockOffset) {
            output = "clock-offset: whole seconds within a year either way";
            return kUsageError;
        }
        settings.SetClockOffset(seconds);
        output = "clock-offset " + std::to_string(seconds);
        return 0;
    }
    if (command == "versions" && args.size() >= 3) {
        settings.SetVersions({args.begin() + 2, args.end()});
        output = "versions set";
        return 0;
    }
    if (command == "import" && args.size() == 3) {
        return Import(storage, args[2], output, documentsReplaced);
    }
    if ((command == "backup" || command == "restore") && args.size() == 3) {
        // Replaced is reached only after RestoreFrom has returned, so a restore that throws a
        // StorageError does not announce replaced documents.
        try {
            if (command == "backup") {
                storage.BackupTo(args[2]);
                output = "backed up to " + args[2];
            } else {
                storage.RestoreFrom(args[2]);
                output = "restored from " + args[2];
                Replaced(documentsReplaced, output);
            }
        } catch (const StorageError& failure) {
            output = failure.what();
            return kFailed;
        }
        return 0;
    }
    output = "bad admin command (see --help)";
    return kUsageError;
}

}  // namespace deepvein::backend
