/*
 * Starts a real child process through the opener and checks what arguments it receives. A small
 * script takes the place of the system's handler and records its arguments in a file, which the
 * test waits for because the child runs on its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/XdgUrlOpener.h"
#include "tests/engine/support/TemporaryDirectory.h"

namespace deepvein::engine {
namespace {

// A stand-in for xdg-open that writes its arguments, one per line, next to itself.
class XdgUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script writes the argument count, then the arguments, to a temporary name and
        // renames it, so a waiting test cannot read a half-written file.
        std::ofstream(_script) << "#!/bin/sh\n"
                                  "cd \"$(dirname \"$0\")\"\n"
                                  "printf '%s\\n' \"$#\" \"$@\" > args.tmp && mv args.tmp args\n";
        ::chmod(_script.c_str(), 0700);
    }

    // Polls for up to ten seconds. If the file does not appear, the result is an empty string and
    // the comparison fails.
    std::string WaitForArguments() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(_directory.Path() / "args") &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::ifstream in(_directory.Path() / "args");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The script path is built from the directory, so the directory has to be declared first.
    testing::TemporaryDirectory _directory;
    std::filesystem::path _script = _directory.Path() / "fake-xdg-open";
};

TEST_F(XdgUrlOpenerTest, AddressIsOneArgumentAndNeverRunByAShell) {
    const std::string url = "https://example.org/?a=1;touch pwned&b=$(touch pwned2)`touch pwned3`";
    XdgUrlOpener opener(_script.string());
    std::string error;
    ASSERT_TRUE(opener.Open(url, error)) << error;
    // The leading 1 is the argument count: spaces, semicolons and quotes in the address must not
    // split it.
    EXPECT_EQ(WaitForArguments(), "1\n" + url + "\n");
    for (const char* name : {"pwned", "pwned2", "pwned3"}) {
        EXPECT_FALSE(std::filesystem::exists(_directory.Path() / name)) << name;
    }
}

TEST_F(XdgUrlOpenerTest, MissingHandlerFailsWithAReason) {
    XdgUrlOpener opener((_directory.Path() / "no-such-program").string());
    std::string error;
    EXPECT_FALSE(opener.Open("https://example.org", error));
    // The child's failure to start has to travel back to the caller of Open as the system's own
    // error text.
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace deepvein::engine
