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
        opener_ = opener.get();
        platform_ = std::make_unique<Platform>(
            AppInfo::Current(), "German", std::make_unique<MemoryClipboard>(), std::move(opener));
    }

    RecordingUrlOpener* opener_ = nullptr;
    std::unique_ptr<Platform> platform_;
};

TEST_F(PlatformTest, OnlyHttpAndHttpsAddressesAreOpenable) {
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
    testing::CapturedLog log;
    EXPECT_TRUE(platform_->OpenUrl("https://example.org/update"));
    EXPECT_FALSE(platform_->OpenUrl("file:///etc/passwd\nforged line"));
    EXPECT_EQ(opener_->Opened(), (std::vector<std::string>{"https://example.org/update"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
              "[Warning]: Refused to open \"file:///etc/passwd?forged line\": not an http or "
              "https address");
}

TEST_F(PlatformTest, FactsAndRequests) {
    EXPECT_EQ(platform_->DeviceLanguage(), "German");
    EXPECT_EQ(platform_->App().identifier, "com.deepvein.game");
    EXPECT_TRUE(std::regex_match(platform_->App().version, std::regex(R"(\d+\.\d+\.\d+)")))
        << platform_->App().version;
    EXPECT_FALSE(platform_->App().installer.empty());

    platform_->SystemClipboard().SetText("uid-123");
    EXPECT_EQ(platform_->SystemClipboard().Text(), "uid-123");

    EXPECT_FALSE(platform_->IsQuitRequested());
    platform_->RequestQuit();
    EXPECT_TRUE(platform_->IsQuitRequested());

    EXPECT_FALSE(platform_->TakeSceneReloadRequest());
    platform_->RequestSceneReload();
    EXPECT_TRUE(platform_->TakeSceneReloadRequest());
    EXPECT_FALSE(platform_->TakeSceneReloadRequest());  // spent
}

}  // namespace
}  // namespace deepvein::engine
