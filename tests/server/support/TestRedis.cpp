/*
 * Hands out the test Redis URL, taken from one environment variable or else from the first line of
 * the file another one names, with a new key prefix added.
 */
#include "tests/server/support/TestRedis.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>

namespace deepvein::backend::testing {

std::optional<std::string> TestRedisUrl() {
    std::string url;
    if (const char* given = std::getenv("DEEPVEIN_TEST_REDIS_URL")) {
        url = given;
    } else if (const char* file = std::getenv("DEEPVEIN_TEST_REDIS_URL_FILE")) {
        std::ifstream in(file);
        std::getline(in, url);
    }
    if (url.empty()) {
        return std::nullopt;
    }
    // The counter separates calls within one process; the pid and random number separate
    // processes.
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    return url + "?prefix=t" + std::to_string(getpid()) + "_" + std::to_string(device()) + "_" +
           std::to_string(counter++);
}

}  // namespace deepvein::backend::testing
