/*
 * Turns flags and environment variables into a ServerConfig and splits off an admin command that
 * follows them. One table, Settings(), pairs each flag with its variable, its help text and a
 * function that checks and stores the value; ParseCommandLine and HelpText both walk it, so a new
 * entry is parsed and documented at once. Values are laid down in the order defaults, variables,
 * flags, and the first refused value ends the parse with an error and no result.
 */
#include "server/config/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "server/backend/redis/RedisClient.h"

namespace deepvein::backend {
namespace {

// One row of the table. The strings are literals, so the raw pointers stay valid for the program's
// life; Flag includes its leading dashes because it is compared with the argument as typed.
struct Setting {
    const char* Flag;
    const char* Variable;
    const char* Help;
    // Checks the value and writes it into the config; false means refused. It may have written
    // already by then, which does not matter because ParseCommandLine drops the whole config on a
    // refusal.
    std::function<bool(ServerConfig&, const std::string&)> Apply;
};

// Accepts the whole text or nothing: from_chars skips no spaces and takes no sign for an unsigned
// type, and the end check refuses "80x". Overflow comes back as an error code. With max 65535,
// "70000" returns false but leaves 70000 in `out`, so callers must not use `out` after false.
bool ParseUnsigned(const std::string& text, unsigned long max, unsigned long& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out <= max;
}

// Exact, lower-case spellings only; "On" or an empty text is refused and leaves `out` as it was.
bool ParseSwitch(const std::string& text, bool& out) {
    if (text == "on" || text == "1" || text == "true") {
        out = true;
        return true;
    }
    if (text == "off" || text == "0" || text == "false") {
        out = false;
        return true;
    }
    return false;
}

// Built on the first call and kept, so ParseCommandLine may hold a pointer to an entry. Variables
// are applied in this order, flags in the order typed. A repeated flag overwrites its earlier
// value, except --trusted-proxy, which adds to the list.
const std::vector<Setting>& Settings() {
    static const std::vector<Setting> settings = {
        {"--host", "DEEPVEIN_HOST", "address to listen on (default 127.0.0.1)",
         [](ServerConfig& c, const std::string& v) {
             c.Host = v;
             return !v.empty();
         }},
        {"--port", "DEEPVEIN_PORT", "port to listen on, 0 for any free one (default 8080)",
         [](ServerConfig& c, const std::string& v) {
             unsigned long port = 0;
             if (!ParseUnsigned(v, 65535, port)) {
                 return false;
             }
             // The cast loses nothing: ParseUnsigned has held the value to 65535.
             c.Port = static_cast<std::uint16_t>(port);
             return true;
         }},
        {"--data-dir", "DEEPVEIN_DATA_DIR",
         "directory for the SQLite file and the token key (default $XDG_DATA_HOME/deepvein/server)",
         [](ServerConfig& c, const std::string& v) {
             c.DataDir = v;
             return !v.empty();
         }},
        {"--database-url", "DEEPVEIN_DATABASE_URL",
         "sqlite:<path> or postgresql://... (default: deepvein.sqlite3 in the data directory)",
         [](ServerConfig& c, const std::string& v) {
             c.DatabaseUrl = v;
             return true;
         }},
        {"--leaderboard", "DEEPVEIN_LEADERBOARD",
         "redis://[:password@]host[:port][?prefix=name]: keep leaderboards, sign-in limits and "
         "revoked sign-ins in that Redis, shared by every server on the same database; "
         "redis-sentinel://[:password@]host[:port][,host[:port]...]/master-name[?prefix=name] "
         "finds it through Sentinel and follows its failovers (default: in this process's "
         "memory, one server per database)",
         [](ServerConfig& c, const std::string& v) {
             try {
                 // The parsed address is dropped: this call only tests the URL, and its text is
                 // what the config keeps. The exception's message is not passed on, so the user
                 // sees just which flag or variable was bad.
                 ParseRedisUrl(v);
             } catch (const std::invalid_argument&) {
                 return false;
             }
             c.Leaderboard = v;
             return true;
         }},
        {"--key-file", "DEEPVEIN_KEY_FILE",
         "token signing key file, created with mode 0600 when absent (default token.key in the "
         "data directory); DEEPVEIN_TOKEN_KEY may give the key itself as URL-safe base64",
         [](ServerConfig& c, const std::string& v) {
             c.KeyFile = v;
             return !v.empty();
         }},
        {"--threads", "DEEPVEIN_THREADS",
         "worker threads, and a quarter as many I/O threads (default: one per core)",
         [](ServerConfig& c, const std::string& v) {
             unsigned long threads = 0;
             // 0 is let through here, unlike in the password and connection settings below.
             if (!ParseUnsigned(v, 1024, threads)) {
                 return false;
             }
             c.Threads = static_cast<unsigned>(threads);
             return true;
         }},
        {"--new-accounts-per-hour", "DEEPVEIN_NEW_ACCOUNTS_PER_HOUR",
         "accounts one connection address may create per hour (default 20); raise it behind a "
         "proxy, where every client has the proxy's address",
         [](ServerConfig& c, const std::string& v) {
             unsigned long count = 0;
             // Zero parses as a number, so it needs its own test to be refused; the range is 1 to
             // 1000000.
             if (!ParseUnsigned(v, 1'000'000, count) || count == 0) {
                 return false;
             }
             c.Identity.AccountsPerAddressHour = count;
             return true;
         }},
        {"--access-log", "DEEPVEIN_ACCESS_LOG", "on or off (default on)",
         [](ServerConfig& c, const std::string& v) { return ParseSwitch(v, c.AccessLog); }},
        {"--hide-flagged", "DEEPVEIN_HIDE_FLAGGED",
         "on or off (default off): players whose saves are flagged for implausible progress stay "
         "off the leaderboards until cleared with admin review clear",
         [](ServerConfig& c, const std::string& v) {
             return ParseSwitch(v, c.Documents.HideFlagged);
         }},
        {"--password-cost", "DEEPVEIN_PASSWORD_COST",
         "standard (default: Argon2id, 19 MiB, 2 passes), interactive (64 MiB, 2 passes) or "
         "min; min is for tests only",
         [](ServerConfig& c, const std::string& v) {
             if (v == "standard") {
                 c.Identity.Cost = PasswordCost::Standard();
             } else if (v == "interactive") {
                 c.Identity.Cost = PasswordCost::Interactive();
             } else if (v == "min") {
                 c.Identity.Cost = PasswordCost::Minimum();
             } else {
                 return false;
             }
             return true;
         }},
        {"--password-threads", "DEEPVEIN_PASSWORD_THREADS",
         "threads that hash passwords, each holding one hash's memory (default: a quarter of the "
         "cores, 2 to 4)",
         [](ServerConfig& c, const std::string& v) {
             unsigned long threads = 0;
             if (!ParseUnsigned(v, 64, threads) || threads == 0) {
                 return false;
             }
             c.PasswordPool.Threads = static_cast<unsigned>(threads);
             return true;
         }},
        {"--password-queue", "DEEPVEIN_PASSWORD_QUEUE",
         "sign-ins waiting for a hashing thread before more are answered 503 (default: 64 per "
         "thread)",
         [](ServerConfig& c, const std::string& v) {
             unsigned long queue = 0;
             if (!ParseUnsigned(v, 1'000'000, queue) || queue == 0) {
                 return false;
             }
             c.PasswordPool.QueueLimit = queue;
             return true;
         }},
        {"--max-connections-per-address", "DEEPVEIN_MAX_CONNECTIONS_PER_ADDRESS",
         "open connections one client address may hold (default 256, of 4096 in all)",
         [](ServerConfig& c, const std::string& v) {
             unsigned long connections = 0;
             if (!ParseUnsigned(v, 1'000'000, connections) || connections == 0) {
                 return false;
             }
             c.Limits.MaxConnectionsPerAddress = connections;
             return true;
         }},
        {"--trusted-proxy", "DEEPVEIN_TRUSTED_PROXY",
         "a load balancer's address or CIDR range whose X-Forwarded-For names the client; "
         "repeatable or a comma list (default none: the connection's address is the client's)",
         [](ServerConfig& c, const std::string& v) {
             std::size_t start = 0;
             // For "a,b" (size 3): start 0 and comma 1 give "a"; start 2 finds no comma, so the
             // end is 3 and gives "b"; start 4 ends the loop. With `<=`, an empty value or a
             // trailing comma also hands Add an empty piece.
             while (start <= v.size()) {
                 // min turns npos into the text's size; without it npos + 1 would wrap to 0 and
                 // the loop would start over for ever.
                 const std::size_t comma = std::min(v.find(',', start), v.size());
                 if (!c.Proxies.Add(std::string_view(v).substr(start, comma - start))) {
                     return false;
                 }
                 start = comma + 1;
             }
             return true;
         }},
    };
    return settings;
}

// The XDG rule the game's own folders follow (engine/io/XdgDirectory): a relative base or home
// is ignored, so the data never lands wherever the server happened to be started.
std::string DefaultDataDir(
    const std::function<std::optional<std::string>(const std::string&)>& environment) {
    // Unset, empty and relative values all count as absent: an empty path is not absolute either.
    const auto absolute = [&environment](const char* name) -> std::optional<std::filesystem::path> {
        const std::optional<std::string> value = environment(name);
        if (!value || !std::filesystem::path(*value).is_absolute()) {
            return std::nullopt;
        }
        return std::filesystem::path(*value);
    };
    // HOME is asked only when this gives no absolute path. A base of /data yields
    // /data/deepvein/server; a home of /home/me yields /home/me/.local/share/deepvein/server.
    if (const auto base = absolute("XDG_DATA_HOME")) {
        return (*base / "deepvein" / "server").string();
    }
    if (const auto home = absolute("HOME")) {
        return (*home / ".local" / "share" / "deepvein" / "server").string();
    }
    return "deepvein-data";
}

}  // namespace

// Goes over the arguments twice: first only to collect which flags are present, then to apply them
// on top of the variables. So a bad variable is reported before a bad flag, and a variable whose
// flag is present is not looked at.
std::optional<CommandLine> ParseCommandLine(
    const std::vector<std::string>& args,
    const std::function<std::optional<std::string>(const std::string&)>& environment,
    std::string& error) {
    CommandLine line;
    line.Config.DataDir = DefaultDataDir(environment);
    // A flag given replaces its variable whole, lists included.
    std::vector<std::string> given;
    // Steps over values as the parse below does, so that a value is not taken for a flag. For
    // --port=80 --host box admin it collects --port and --host, skips box and stops at admin.
    for (std::size_t i = 0; i < args.size() && args[i].starts_with("--"); ++i) {
        const std::size_t equals = args[i].find('=');
        given.push_back(args[i].substr(0, equals));
        // --help takes no value; stepping past the next argument would miss a flag standing there.
        if (equals == std::string::npos && args[i] != "--help") {
            ++i;  // its value
        }
    }
    for (const Setting& setting : Settings()) {
        // This matters most for --trusted-proxy: its Apply adds, so running the variable too would
        // leave both lists in force.
        if (std::find(given.begin(), given.end(), setting.Flag) != given.end()) {
            continue;
        }
        // An absent variable is passed over, while one that is present but empty still goes to
        // Apply, which may refuse it.
        if (auto value = environment(setting.Variable);
            value && !setting.Apply(line.Config, *value)) {
            error = std::string("bad value in ") + setting.Variable;
            return std::nullopt;
        }
    }
    // Has no entry in Settings(), so no flag sets it and the variable is its only source here.
    line.Config.TokenKey = environment("DEEPVEIN_TOKEN_KEY");
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // The parse goes on, so a later unknown flag or bad value still fails it.
            line.ShowHelp = true;
            continue;
        }
        // The first word without dashes begins the admin command. It and everything after it are
        // passed on unparsed, dashes included, so settings have to come before it.
        if (!arg.starts_with("--")) {
            line.Admin.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        // Split at the first '=', so the value may hold more of them, as a URL with ?prefix=name
        // does. Without one, npos makes substr take the whole argument as the flag.
        const std::size_t equals = arg.find('=');
        const std::string flag = arg.substr(0, equals);
        const Setting* found = nullptr;
        for (const Setting& setting : Settings()) {
            if (flag == setting.Flag) {
                found = &setting;
            }
        }
        if (found == nullptr) {
            error = "unknown flag " + flag + " (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Taken whatever it looks like, even when it starts with dashes.
            value = args[++i];
        } else {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // The message names the flag and not the value, which for --leaderboard can hold a
        // password.
        if (!found->Apply(line.Config, value)) {
            error = "bad value for " + flag;
            return std::nullopt;
        }
    }
    return line;
}

// The settings part is built from the table; the admin part is fixed text and has to be kept in
// step by hand.
std::string HelpText() {
    std::string text =
        "usage: deepvein-server [settings] [admin command]\n\n"
        "Serves the Deepvein web API, identity, player documents and leaderboards.\n\n"
        "Settings (flag, or environment variable):\n";
    for (const Setting& setting : Settings()) {
        text += std::string("  ") + setting.Flag + " <value>  (" + setting.Variable + ")\n      " +
                setting.Help + "\n";
    }
    text +=
        "\nAdmin commands (run against the configured database, then exit):\n"
        "  admin ban <uid>            keep the player's document banned\n"
        "  admin unban <uid>\n"
        "  admin maintenance on|off   the server information's maintenance flag\n"
        "  admin versions <v>...      the game versions accepted\n"
        "  admin force-update on|off  whether other versions must update\n"
        "  admin clock-offset <s>     (tests) the server time runs <s> seconds ahead, 0 to undo\n"
        "  admin reindex              rebuild the --leaderboard Redis boards from the database\n"
        "                             while servers keep answering\n"
        "  admin import <file>        store new players from JSON lines, one document each\n"
        "  admin backup <file>        consistent copy of a SQLite store, also while serving\n"
        "  admin restore <file>       put a SQLite backup back (stop the server first)\n"
        "  admin review               players flagged for implausible progress\n"
        "  admin review clear <uid>   clear a player's flag (ban with admin ban)\n"
        "  admin kept                 stored documents a save replaced although they failed the\n"
        "                             check\n"
        "  admin kept <uid> <seq>     print one of them whole\n";
    return text;
}

}  // namespace deepvein::backend
