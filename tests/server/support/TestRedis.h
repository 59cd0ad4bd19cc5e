#pragma once

// The throw-away redis-server started by redis_server.sh (a CTest fixture), with a fresh key
// prefix per call so tests never see each other's keys. Without it the Redis cases skip.

#include <optional>
#include <string>

namespace deepvein::backend::testing {

// "redis://127.0.0.1:<port>?prefix=<new name>", or nothing when no test Redis runs.
std::optional<std::string> TestRedisUrl();

// The primary, replica and sentinels of redis_sentinel.sh (the failover fixture): their
// "redis-sentinel://...?prefix=<new name>" URL and the folder with their restart scripts.
struct TestSentinels {
    std::string Url;
    std::string Dir;
};
std::optional<TestSentinels> TestSentinelsStarted();

}  // namespace deepvein::backend::testing
