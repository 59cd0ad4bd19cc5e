/*
 * Turns the program's arguments into a CommandLine value, or into nothing with a message for the
 * first argument that is wrong. Parse walks the arguments once from left to right, starting from
 * the defaults and overwriting a field for each flag, so a repeated flag keeps its last value.
 * Numbers go through ParseNumber, which checks only the form; each flag then tests its own range.
 * Usage is separate text that Parse does not consult, so a new flag has to be added in both.
 */
#include "app/deepvein/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace deepvein {
namespace {

// The type of value picks the integer or the floating-point form of from_chars, neither of which
// depends on the locale. The text must be used up, so "5s" fails, as does an empty value. value
// may already hold the 5 when that happens, so callers must not use it after false.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A flag that needs a value but stands last matches no branch below and ends in the final
        // else: a closing "--seed" is reported as an unknown argument.
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--drive") {
            line.drive = true;
        } else if (arg == "--demo") {
            line.demo = true;
        } else if (arg == "--offline") {
            line.offline = true;
        } else if (arg == "--develop-client") {
            line.developClient = true;
        } else if (arg == "--server" && hasValue) {
            // The increment steps over the value, so the loop goes on with the next flag. Whatever
            // follows a flag is taken as its value, even if it begins with dashes.
            const std::string_view url = argv[++i];
            // Only the scheme is checked here, not whether the rest is a usable address.
            if (!(url.starts_with("http://") || url.starts_with("https://"))) {
                error = "--server needs an http:// or https:// address";
                return std::nullopt;
            }
            line.server = std::string(url);
        } else if (arg == "--ad-settings" && hasValue) {
            line.adSettings = std::string(argv[++i]);
        } else if (arg == "--help" || arg == "-h") {
            // Parsing continues after this flag, so a wrong argument behind it still gives an
            // error.
            line.help = true;
        } else if (arg == "--seconds" && hasValue) {
            // Written straight into the field, which is harmless on failure because the whole line
            // is then discarded. from_chars accepts "inf" and "nan", and nan would pass the test
            // for negative numbers, hence the finite test. Zero is allowed.
            if (!ParseNumber(argv[++i], line.seconds) || !std::isfinite(line.seconds) ||
                line.seconds < 0.0) {
                error = "--seconds needs a number of seconds";
                return std::nullopt;
            }
        } else if (arg == "--save-every" && hasValue) {
            // Zero has to pass, as it stands for no saving at intervals.
            if (!ParseNumber(argv[++i], line.saveEvery) || !std::isfinite(line.saveEvery) ||
                line.saveEvery < 0.0) {
                error = "--save-every needs a number of seconds";
                return std::nullopt;
            }
        } else if (arg == "--seed" && hasValue) {
            // An unsigned type makes from_chars reject a minus sign, so "-1" is an error and does
            // not wrap to a huge seed. A fraction such as "1.5" fails too, because text is left
            // over.
            unsigned long long seed = 0;
            if (!ParseNumber(argv[++i], seed)) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            line.seed = seed;
        } else if (arg == "--dev-time-scale" && hasValue) {
            // Read into a local first, so the field is touched only by a value that passed. Zero
            // is refused here, unlike for the two durations above.
            float scale = 0.0f;
            if (!ParseNumber(argv[++i], scale) || !std::isfinite(scale) || scale <= 0.0f) {
                error = "--dev-time-scale needs a positive number";
                return std::nullopt;
            }
            line.developerTimeScale = scale;
        } else if (arg == "--dev-auto-click" && hasValue) {
            // Fractions such as 2.5 pass, but anything below one tick is refused.
            float ticks = 0.0f;
            if (!ParseNumber(argv[++i], ticks) || !std::isfinite(ticks) || ticks < 1.0f) {
                error = "--dev-auto-click needs a number of ticks, at least 1";
                return std::nullopt;
            }
            line.developerAutoClick = ticks;
        } else {
            error = "unknown argument \"" + std::string(arg) + "\"";
            return std::nullopt;
        }
    }
    // Without arguments the loop does not run and the defaults come back unchanged.
    return line;
}

const char* CommandLine::Usage() {
    // The adjacent pieces join into one string literal, so the pointer stays valid for the whole
    // run and must not be freed. The defaults quoted in it are plain text that nothing here ties
    // to the fields, so changing a default means changing its line too. Its example for the
    // automatic tap works out as 5 ticks of 0.02 s, which is 0.1 s between taps or ten a second.
    return "usage: deepvein [--headless] [--drive] [--demo] [--seconds N] [--seed N]\n"
           "                [--server URL | --offline] [--develop-client] [--ad-settings FILE]\n"
           "                [--save-every SECONDS] [--dev-time-scale X] [--dev-auto-click TICKS]\n"
           "  -h, --help   show this text and quit\n"
           "  --headless   run without a window on a virtual clock (default: open the window)\n"
           "  --drive      read driver commands (JSON lines) on standard input\n"
           "  --demo       the engine's showcase instead of the game: a button, a counter, a "
           "click\n"
           "               sound and a falling bonus, for checking a window, a driver or a port\n"
           "  --seconds N  headless without --drive: run N seconds of virtual time, then quit (5)\n"
           "  --seed N     seed the shared random generator, for repeatable runs\n"
           "  --server URL play against a running deepvein-server (default: start one inside the\n"
           "               game, its data under $XDG_DATA_HOME/deepvein)\n"
           "  --offline    for tests and development: no server or sign-in, a new player each\n"
           "               time, saved only in memory\n"
           "  --save-every SECONDS  save a changed game every SECONDS of play (30; 0: only on\n"
           "               pause, focus loss, quit and sign-out)\n"
           "  --develop-client  skip the server's maintenance and version checks\n"
           "  --ad-settings FILE  the simulated advertisements' settings (JSON; default:\n"
           "               $DEEPVEIN_AD_SETTINGS, else ads.json in the config directory for a\n"
           "               window run, else built-in: 3 s loads, 5 s videos, a banner)\n"
           "developer tools (off unless given):\n"
           "  --dev-time-scale X  run the whole game X times as fast (0.5: half as fast)\n"
           "  --dev-auto-click TICKS  tap the ore every TICKS fixed ticks of 0.02 s (5: ten\n"
           "               taps a second)\n"
           "environment:\n"
           "  DEEPVEIN_AD_SETTINGS  the simulated ads' settings file, unless --ad-settings says\n"
           "  DEEPVEIN_CONFIG_DIR  preferences and ads.json (default $XDG_CONFIG_HOME/deepvein,\n"
           "               else ~/.config/deepvein)\n"
           "  DEEPVEIN_USER_DATA_DIR  the sign-in, unsent saves and the built-in server's data\n"
           "               (default $XDG_DATA_HOME/deepvein, else ~/.local/share/deepvein)\n"
           "  DEEPVEIN_ASSETS_DIR  the game's assets (default: installed beside the program)\n"
           "  DEEPVEIN_FONT_DIR  the folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf\n"
           "               (default /usr/share/fonts/truetype/dejavu)\n"
           "  DEEPVEIN_DEV_EMAIL, DEEPVEIN_DEV_PASSWORD  developers: the account an e-mail\n"
           "               sign-in uses without asking\n"
           "  LC_ALL, LC_MESSAGES, LANG  the language to start in until the player picks one\n"
           "  SDL_RENDER_DRIVER  the window's renderer (software under a virtual display)\n";
}

}  // namespace deepvein
