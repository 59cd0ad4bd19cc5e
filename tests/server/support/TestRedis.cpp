/*
 * Builds Redis URLs for tests from environment variables, and returns nothing when these lead to
 * no URL, so that callers can skip.
 */
#include "tests/server/support/TestRedis.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>

namespace deepvein::backend::testing {

namespace {

// Process id, random number and counter together keep parallel processes and repeated calls apart:
// the first two calls in a process end in _0 and _1.
std::string FreshPrefix() {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    return "?prefix=t" + std::to_string(getpid()) + "_" + std::to_string(device()) + "_" +
           std::to_string(counter++);
}

// A missing or empty file gives an empty string, which both callers turn into nothing.
std::string FirstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

std::optional<TestSentinels> TestSentinelsStarted() {
    const char* file = std::getenv("DEEPVEIN_TEST_SENTINEL_FILE");
    if (file == nullptr) {
        return std::nullopt;
    }
    TestSentinels sentinels{FirstLine(file), FirstLine(std::string(file) + ".dir")};
    if (sentinels.Url.empty() || sentinels.Dir.empty()) {
        return std::nullopt;
    }
    sentinels.Url += FreshPrefix();
    return sentinels;
}

std::optional<std::string> TestRedisUrl() {
    std::string url;
    // A set variable wins over the file, even when it is empty.
    if (const char* given = std::getenv("DEEPVEIN_TEST_REDIS_URL")) {
        url = given;
    } else if (const char* file = std::getenv("DEEPVEIN_TEST_REDIS_URL_FILE")) {
        url = FirstLine(file);
    }
    if (url.empty()) {
        return std::nullopt;
    }
    return url + FreshPrefix();
}

}  // namespace deepvein::backend::testing
