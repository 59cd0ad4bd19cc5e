/*
 * Wires the reminders into the game as a set of callbacks, which NotificationsFeature fills in
 * without running them. The components callback loads the settings and puts a Notification on the
 * root, postInitialize gives that component the language, and the registered command reports what
 * waits in a recording scheduler.
 */
#include "game/notifications/NotificationsFeature.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/TextAssets.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/driver/DriverError.h"
#include "engine/scene/Node.h"
#include "framework/log/Log.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/RecordingReminderScheduler.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/DrivenGame.h"
#include "game/core/Game.h"
#include "game/notifications/NotificationSettingsCheck.h"

namespace deepvein {
namespace {

// The game's own icon, shown with every reminder: the desktop's notifier reads it by its path.
constexpr const char* kIcon = "icons/deepvein.svg";

// A missing icon costs only a warning: the empty result lets the reminders go out without one.
// Otherwise one path fills both icon slots.
ReminderIcons Icons(const engine::TextAssets& assets) {
    if (!assets.Exists(kIcon)) {
        Log::Warning(std::string("Reminders go without an icon: no ") + kIcon);
        return {};
    }
    // Absolute, because a relative path would depend on the working directory of the process that
    // reads it.
    const std::string path = std::filesystem::absolute(assets.Root() / kIcon).lexically_normal();
    return {path, path};
}

// The reminders waiting, where they are kept in memory (headless runs).
nlohmann::json Reminders(const nlohmann::json& /*request*/) {
    Game& game = DrivenGame("reminders");
    // The cast tells which kind of scheduler this run has: it gives null for any other type, and
    // for a null scheduler too, so both end in the error below.
    const auto* recording =
        dynamic_cast<const RecordingReminderScheduler*>(game.Get<Notification>().Scheduler());
    if (recording == nullptr) {
        throw engine::DriverError("reminders: they go to the desktop's scheduler in this run");
    }
    // Made an array explicitly so that an empty list is reported as [] and not as null.
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& [reminder, channel] : recording->Pending()) {
        pending.push_back({{"title", reminder.title},
                           {"text", reminder.text},
                           {"fireTime", reminder.fireTime.ToString()},
                           {"icon", reminder.largeIcon},
                           {"channel", channel}});
    }
    return {{"available", game.Get<Notification>().IsAvailable()},
            {"channel", recording->Channel().name},
            {"pending", pending}};
}

}  // namespace

Feature NotificationsFeature() {
    Feature feature;
    feature.name = "Notifications";
    feature.components = [](const FeatureServices& services) {
        auto settings =
            LoadCatalogue<NotificationSettings>(services.assets, "data/notifications.json");
        services.root.AddComponent<Notification>(std::move(settings), services.reminders,
                                                 Icons(services.assets));
    };
    // Looks up the Notification that the components callback adds, so it has to run after it.
    feature.postInitialize = [](Game& game) { game.Get<Notification>().Initialize(game.Lang()); };
    feature.commands = [](engine::CommandRegistry& commands) {
        commands.Register("reminders",
                          "the reminders waiting for their time (headless runs keep them)",
                          Reminders);
    };
    return feature;
}

}  // namespace deepvein
