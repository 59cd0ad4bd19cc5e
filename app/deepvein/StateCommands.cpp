/*
 * Adds three read-only driver commands that answer in JSON with the player's document, the
 * clipboard text and the preferences. Each handler reads its source when the command runs, so an
 * answer shows the state of that moment. A document that is not available yet is reported as a
 * driver error.
 */
#include "app/deepvein/StateCommands.h"

#include <nlohmann/json.hpp>

#include "engine/driver/Driver.h"
#include "engine/driver/DriverError.h"
#include "engine/platform/Clipboard.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Node.h"
#include "framework/cloud/CloudSaves.h"
#include "game/core/Game.h"
#include "game/core/SyncDataHolder.h"
#include "protocol/PlayerDocumentJson.h"

namespace deepvein {

// The handlers keep references to `prefs` and `clipboard` and the `saves` pointer, so all of them
// must outlive the last command the driver runs.
void RegisterStateCommands(engine::Driver& driver, const engine::Preferences& prefs,
                           const engine::Clipboard& clipboard, const CloudSaves* saves) {
    driver.Commands().Register(
        "state", "the document the next save would write", [saves](const nlohmann::json&) {
            // Looked up on every call, since a scene reload can replace the game.
            Game* game = Game::Instance();
            SyncDataHolder* holder =
                game != nullptr ? game->GetNode().GetComponent<SyncDataHolder>() : nullptr;
            if (holder == nullptr) {
                throw engine::DriverError("state: the player's document has not been read yet");
            }
            if (!holder->Data().IsHandedOver()) {
                throw engine::DriverError(
                    "state: the start-up stopped before the game took the player's document");
            }
            // Without cloud saves nothing can be pending, so `savesSettled` is true.
            return nlohmann::json{
                {"state", protocol::EncodePlayerDocument(holder->Data().GetSync())},
                {"savesSettled", saves == nullptr || saves->IsSettled()}};
        });
    driver.Commands().Register("clipboard", "the clipboard's text",
                               [&clipboard](const nlohmann::json&) {
                                   return nlohmann::json{{"text", clipboard.Text()}};
                               });
    driver.Commands().Register("prefs", "the preferences store", [&prefs](const nlohmann::json&) {
        // Parsed so that the answer nests the preferences as JSON, not as one quoted string.
        return nlohmann::json{{"prefs", nlohmann::json::parse(prefs.Text())}};
    });
}

}  // namespace deepvein
