/*
 * Gives the driver commands to inspect and steer the ads, and adds the probe component that
 * receives their results. Root, Sdk and Format find what a command needs on every call and throw a
 * DriverError naming the command when it is missing, so no handler holds a pointer between calls.
 * The commands that change something end by returning the same report as "ads", which shows the
 * state right after the change.
 */
#include "game/ads/AdsFeature.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ads/SimulatedAdSdk.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/driver/DriverError.h"
#include "engine/scene/Node.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/AdsProbe.h"
#include "game/ads/CASAd.h"
#include "game/ads/CASBannerAd.h"
#include "game/ads/CASInterstitialAd.h"
#include "game/ads/CASRewardedAd.h"
#include "game/core/DrivenGame.h"
#include "game/core/Game.h"

namespace deepvein {
namespace {

using Json = nlohmann::json;

CASAd& Root(const char* command) {
    CASAd* root = CASAd::Instance();
    if (root == nullptr) {
        throw engine::DriverError(std::string(command) + ": no ad root is running");
    }
    return *root;
}

// The SDK is looked up as a component on the ad root's own node. Commands that must change it fail
// here when it is absent, while Ads treats it as optional.
engine::SimulatedAdSdk& Sdk(const char* command) {
    auto* sdk = Root(command).GetNode().GetComponent<engine::SimulatedAdSdk>();
    if (sdk == nullptr) {
        throw engine::DriverError(std::string(command) + ": the ad root runs no simulated SDK");
    }
    return *sdk;
}

// Anything other than Loaded reads as "Loading", so that answer means only that the format is not
// loaded yet.
const char* StateName(const CASVideoAd* ad) {
    if (ad == nullptr) {
        return "absent";
    }
    return ad->AdState() == EnumAdState::Loaded ? "Loaded" : "Loading";
}

// Separates two failures: a name that is neither format, and a known format this root does not
// have. The root is looked up before the name is compared, so a missing root is reported first.
CASVideoAd& Format(const Json& request, const char* command) {
    const std::string name = engine::CommandRegistry::String(request, "format");
    CASAd& root = Root(command);
    CASVideoAd* ad = nullptr;
    if (name == "rewarded") {
        ad = root.RewardedAd();
    } else if (name == "interstitial") {
        ad = root.InterstitialAd();
    } else {
        throw engine::DriverError(std::string(command) +
                                  ": format is \"rewarded\" or \"interstitial\"");
    }
    if (ad == nullptr) {
        throw engine::DriverError(std::string(command) + ": the ad root has no " + name +
                                  " format");
    }
    return *ad;
}

// Only a missing root is an error. A missing banner reads as not shown with room 0, while "video",
// "sdk" and "probe" are left out of the answer when their component is absent, so a reader must
// check for those keys.
Json Ads(const Json&) {
    CASAd& root = Root("ads");
    Json answer{{"interstitial", StateName(root.InterstitialAd())},
                {"rewarded", StateName(root.RewardedAd())}};
    const CASBannerAd* banner = root.BannerAd();
    answer["banner"] = {{"shown", banner != nullptr && banner->IsShown()},
                        {"room", banner != nullptr ? banner->Room() : 0.0f}};
    if (const auto* overlay = root.GetNode().GetComponent<AdOverlay>()) {
        answer["video"] = {{"showing", overlay->IsShowingVideo()},
                           {"remaining", overlay->Remaining()},
                           {"close", "Ads/Video/Window/Header/CloseBtn"}};
    }
    if (const auto* sdk = root.GetNode().GetComponent<engine::SimulatedAdSdk>()) {
        const engine::AdSimulationSettings& settings = sdk->Settings();
        answer["sdk"] = {
            {"starts", sdk->StartCount()},
            {"shown", sdk->ShownFormat() ? std::string(engine::AdFormatName(*sdk->ShownFormat()))
                                         : std::string()},
            {"loadDelaySeconds", settings.loadDelaySeconds},
            {"loadFailureRate", settings.loadFailureRate},
            {"showFailureRate", settings.showFailureRate},
            {"videoSeconds", settings.videoSeconds},
            {"banner", settings.banner}};
    }
    // The probe sits on the game's node, not the ad root's, so its counts are missing while no
    // game is running.
    if (const Game* game = Game::Instance()) {
        if (const auto* probe = game->GetNode().GetComponent<AdsProbe>()) {
            answer["probe"] = {{"rewards", probe->Rewards()}, {"invalids", probe->Invalids()}};
        }
    }
    return answer;
}

// The answer is taken as soon as ShowAd returns. A reward given when the video is closed later has
// to be read with another "ads".
Json AdShow(const Json& request) {
    CASVideoAd& ad = Format(request, "ad-show");
    Game& game = DrivenGame("ad-show");
    ad.ShowAd(game.Get<AdsProbe>());
    return Ads(request);
}

Json AdSettings(const Json& request) {
    engine::SimulatedAdSdk& sdk = Sdk("ad-settings");
    std::string error;
    // The request is parsed with the current settings as its base. SetSettings is reached only
    // when parsing succeeds, so a rejected request leaves the settings as they were.
    const auto settings =
        engine::AdSimulationSettings::FromJson(request.dump(), sdk.Settings(), &error);
    if (!settings) {
        throw engine::DriverError("ad-settings: " + error);
    }
    sdk.SetSettings(*settings);
    return Ads(request);
}

Json AdLoad(const Json& request) {
    engine::SimulatedAdSdk& sdk = Sdk("ad-load");
    sdk.LoadAllNow();
    return Ads(request);
}

}  // namespace

Feature AdsFeature() {
    Feature feature;
    feature.name = "Ads";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<AdsProbe>();
    };
    // Each name registered here is repeated as a literal in its handler for error messages, so the
    // two must be changed together.
    feature.commands = [](engine::CommandRegistry& commands) {
        commands.Register("ads",
                          "the video formats' states, the banner and its room, the video on "
                          "screen (its close button's path), the SDK's settings and the probe's "
                          "counts",
                          Ads);
        commands.Register("ad-show",
                          "show a `format` (\"rewarded\" or \"interstitial\") video for the "
                          "probe, which counts rewards and refusals",
                          AdShow);
        commands.Register("ad-settings",
                          "change the simulated SDK's settings (loadDelaySeconds, "
                          "loadFailureRate, showFailureRate, videoSeconds) from the next load",
                          AdSettings);
        commands.Register("ad-load", "both video formats load now", AdLoad);
    };
    return feature;
}

}  // namespace deepvein
