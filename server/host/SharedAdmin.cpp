/*
 * Runs admin commands against the store and carries their effect to the Redis leaderboards.
 * Reindex is handled here, with status 1 when another rebuild is running and 2 when no Redis is
 * configured. The rest goes to RunAdminCommand, and a ban or unban that succeeded there is then
 * repeated in Redis.
 */
#include "server/host/SharedAdmin.h"

#include "server/admin/AdminCommand.h"
#include "server/backend/redis/RedisClient.h"
#include "server/leaderboard/RedisLeaderboards.h"

namespace deepvein::backend {

int RunSharedAdmin(const ServerConfig& config, Storage& storage,
                   const std::vector<std::string>& args, std::string& output) {
    const bool reindex = args.size() == 2 && args[0] == "admin" && args[1] == "reindex";
    if (reindex && config.Leaderboard.empty()) {
        output = "admin reindex needs --leaderboard redis://...";
        return 2;
    }
    if (!reindex) {
        const int status = RunAdminCommand(storage, args, output);
        const bool ban = args.size() == 3 && (args[1] == "ban" || args[1] == "unban");
        // The store is changed first, so if Redis fails here, the servers' ban poll can still
        // bring the change over.
        if (status == 0 && ban && !config.Leaderboard.empty()) {
            RedisClient redis(ParseRedisUrl(config.Leaderboard));
            RedisLeaderboards(redis).SetBanned(args[2], args[1] == "ban");
            output += " (shared leaderboards updated)";
        }
        return status;
    }
    RedisClient redis(ParseRedisUrl(config.Leaderboard));
    RedisLeaderboards boards(redis);
    std::size_t loaded = 0;
    if (!boards.Rebuild([&storage](const auto& visit) { storage.ForEachLeaderboardEntry(visit); },
                        &loaded)) {
        output = "another rebuild is running; try again when it is done";
        return 1;
    }
    output = "reindexed " + std::to_string(loaded) + " players";
    return 0;
}

}  // namespace deepvein::backend
