/*
 * Covers the services the engine offers to game code: opening web addresses, the clipboard, app
 * facts, and requests to quit or reload. The fixture builds a platform from replaceable parts and
 * keeps a view of the opener, so a test can see which addresses got through the check.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/Platform.h"
#include "tests/engine/support/CapturedLog.h"

namespace deepvein::engine {
namespace {

class PlatformTest : public ::testing::Test {
protected:
    PlatformTest() {
        auto opener = std::make_unique<RecordingUrlOpener>();
        // The raw pointer is taken before ownership moves to the platform, and is valid for as
        // long as the platform lives.
        _opener = opener.get();
        _platform = std::make_unique<Platform>(
            AppInfo::Current(), "German", std::make_unique<MemoryClipboard>(), std::move(opener));
    }

    RecordingUrlOpener* _opener = nullptr;
    std::unique_ptr<Platform> _platform;
};

TEST_F(PlatformTest, OnlyHttpAndHttpsAddressesAreOpenable) {
    // An address needs an http or https scheme in either case and a host that is not empty.
    // Spaces, line breaks and the delete character are refused wherever they occur.
    const std::pair<const char*, bool> cases[] = {
        {"https://store.example/app?id=com.deepvein.game", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nsecond", false},
        {"https://example.org/\x7f", false},
        {"example.org", false},
        {"", false},
    };
    for (const auto& [url, openable] : cases) {
        EXPECT_EQ(Platform::IsOpenableAddress(url), openable) << url;
    }
}

TEST_F(PlatformTest, RefusedAddressIsLoggedAndNotOpened) {
    // Must exist before the calls, since it collects what they log.
    testing::CapturedLog log;
    EXPECT_TRUE(_platform->OpenUrl("https://example.org/update"));
    EXPECT_FALSE(_platform->OpenUrl("file:///etc/passwd\nforged line"));
    EXPECT_EQ(_opener->Opened(), (std::vector<std::string>{"https://example.org/update"}));
    // One line in total: the accepted address logs nothing, and the line break in the refused one
    // is shown as "?", so it cannot start a second entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
              "[Warning]: Refused to open \"file:///etc/passwd?forged line\": not an http or "
              "https address");
}

TEST_F(PlatformTest, FactsAndRequests) {
    EXPECT_EQ(_platform->DeviceLanguage(), "German");
    EXPECT_EQ(_platform->App().identifier, "com.deepvein.game");
    // The version has to be exactly three dot-separated numbers, as regex_match tests the whole
    // string.
    EXPECT_TRUE(std::regex_match(_platform->App().version, std::regex(R"(\d+\.\d+\.\d+)")))
        << _platform->App().version;
    EXPECT_FALSE(_platform->App().installer.empty());

    _platform->SystemClipboard().SetText("uid-123");
    EXPECT_EQ(_platform->SystemClipboard().Text(), "uid-123");

    EXPECT_FALSE(_platform->IsQuitRequested());
    _platform->RequestQuit();
    EXPECT_TRUE(_platform->IsQuitRequested());

    // Taking the request also clears it, so one request leads to one reload.
    EXPECT_FALSE(_platform->TakeSceneReloadRequest());
    _platform->RequestSceneReload();
    EXPECT_TRUE(_platform->TakeSceneReloadRequest());
    EXPECT_FALSE(_platform->TakeSceneReloadRequest());  // spent
}

}  // namespace
}  // namespace deepvein::engine
