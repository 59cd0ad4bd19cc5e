#pragma once

namespace deepvein::engine {
class Clipboard;
class Driver;
class Preferences;
}  // namespace deepvein::engine

namespace deepvein {

class CloudSaves;

// The driver's look into what the game keeps: "state", the document the next save would write
// (with "savesSettled": every save made so far has been answered by the backend), and "prefs",
// the preferences store, and "clipboard", what the game last put there. `saves` is null offline.
void RegisterStateCommands(engine::Driver& driver, const engine::Preferences& prefs,
                           const engine::Clipboard& clipboard, const CloudSaves* saves);

}  // namespace deepvein
