#pragma once

// Everything a server instance is started with; filled from flags and environment by the
// program, or directly by the game when it embeds the server.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "server/documents/DocumentService.h"
#include "server/http/HttpLimits.h"
#include "server/http/TrustedProxies.h"
#include "server/identity/IdentitySettings.h"
#include "server/identity/PasswordHashPool.h"

namespace deepvein::backend {

struct ServerConfig {
    std::string Host = "127.0.0.1";
    std::uint16_t Port = 8080;  // 0 picks a free port
    std::string DataDir;        // created when absent; made mode 0700
    // Empty: a SQLite file in DataDir. Else "sqlite:<path>" or a "postgresql://" URL.
    std::string DatabaseUrl;
    // Empty: leaderboards, sign-in limits and revocations in this process's memory (one server
    // per database). "redis://host:port" or "redis-sentinel://sentinels/master-name": all three
    // in that Redis, shared by every server on the same database.
    std::string Leaderboard;
    std::string KeyFile;                  // empty: "token.key" in DataDir
    std::optional<std::string> TokenKey;  // the key itself, from a setting; wins over the file
    unsigned Threads = 0;                 // 0: one per core
    HttpLimits Limits;
    // The load balancers whose X-Forwarded-For names the client; none by default.
    TrustedProxies Proxies;
    IdentitySettings Identity;
    PasswordPoolSettings PasswordPool;
    bool AccessLog = true;
    DocumentSettings Documents;
    // How often bans set by the admin command reach the running leaderboards.
    std::chrono::milliseconds BanPollInterval{5000};
    // In shared mode, how often the Redis boards are checked for a failover or lost data.
    std::chrono::milliseconds BoardsCheckInterval{1000};
};

}  // namespace deepvein::backend
