/*
 * Dispatches the two admin review commands and turns what the store returns into operator text
 * plus an exit status. RunReviewCommand picks Review or Kept from the second argument; each then
 * tells listing from acting on one player by the argument count. Listings append to the output,
 * while single results and errors replace it.
 */
#include "server/admin/ReviewCommands.h"

#include <charconv>
#include <ctime>

namespace deepvein::backend {
namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// Seconds since the epoch as UTC text: 0 gives 1970-01-01T00:00:00Z. A value gmtime_r cannot
// convert leaves the "?" in place.
std::string UtcTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    char text[32] = "?";
    if (gmtime_r(&time, &parts) != nullptr) {
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    }
    return text;
}

int Review(Storage& storage, const std::vector<std::string>& args, std::string& output) {
    if (args.size() == 2) {
        const auto flags = storage.ProgressFlags();
        for (const ProgressFlag& flag : flags) {
            output += flag.Uid + " sequence " + std::to_string(flag.Sequence) + " flagged " +
                      UtcTime(flag.FlaggedAt) + ": " + flag.Reason + "\n";
        }
        // The count closes the listing without a newline, so an empty list still answers "0
        // flagged players".
        output += std::to_string(flags.size()) + " flagged players";
        return 0;
    }
    if (args.size() == 4 && args[2] == "clear") {
        if (!storage.ClearProgressFlag(args[3])) {
            output = "review: " + args[3] + " is not flagged";
            return kFailed;
        }
        output = "cleared " + args[3];
        return 0;
    }
    output = "expected: admin review | admin review clear <uid>";
    return kUsageError;
}

int Kept(Storage& storage, const std::vector<std::string>& args, std::string& output) {
    if (args.size() == 2) {
        const auto kept = storage.KeptDocuments();
        for (const KeptDocument& document : kept) {
            output += document.Uid + " sequence " + std::to_string(document.Sequence) + " kept " +
                      UtcTime(document.KeptAt) + ": " + document.Reason + "\n";
        }
        output += std::to_string(kept.size()) + " kept documents";
        return 0;
    }
    std::int64_t sequence = 0;
    // The conditional yields a temporary string, which this reference keeps alive for the pointers
    // from_chars returns.
    const std::string& text = args.size() == 4 ? args[3] : std::string();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), sequence);
    // The number must use up the whole argument: "12x" stops at the x, and an empty or overflowing
    // one sets error, so each gets the usage text.
    if (args.size() != 4 || error != std::errc{} || end != text.data() + text.size()) {
        output = "expected: admin kept | admin kept <uid> <sequence>";
        return kUsageError;
    }
    const auto document = storage.FindKeptDocument(args[2], sequence);
    if (!document) {
        output = "kept: no document of " + args[2] + " at sequence " + text;
        return kFailed;
    }
    output = document->Text;
    return 0;
}

}  // namespace

bool RunReviewCommand(Storage& storage, const std::vector<std::string>& args, std::string& output,
                      int& status) {
    // The size check guards args[1] below; on false, output and status stay untouched.
    if (args.size() < 2 || args[0] != "admin") {
        return false;
    }
    if (args[1] == "review") {
        status = Review(storage, args, output);
        return true;
    }
    if (args[1] == "kept") {
        status = Kept(storage, args, output);
        return true;
    }
    return false;
}

}  // namespace deepvein::backend
