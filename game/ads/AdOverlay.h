#pragma once

#include <functional>
#include <string>

#include "engine/ads/IAdScreen.h"
#include "engine/ads/SimulatedAdBanner.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace deepvein::engine {
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Game;

// Where the simulated SDK's advertisements appear in the game: a full-screen placeholder video
// above every popup, with its countdown and a close button, and the banner strip at the bottom.
class AdOverlay : public engine::Component, public engine::IAdScreen {
public:
    struct Parts {
        engine::Node* video = nullptr;  // the full-screen cover, hidden between videos
        engine::Text* title = nullptr;
        engine::Text* sponsor = nullptr;
        engine::Text* countdown = nullptr;
        engine::Text* hint = nullptr;
        engine::Image* progress = nullptr;
        engine::Node* banner = nullptr;
        engine::Text* bannerText = nullptr;
    };

    explicit AdOverlay(Parts parts) : _parts(parts) {}

    // Builds the cover and the strip under the ad root's node.
    static Parts BuildParts(engine::Node& root);

    // ---- IAdScreen ----
    void ShowVideo(engine::AdFormat format, double seconds,
                   std::function<void(bool watchedToEnd)> closed) override;
    void DismissVideo() override;
    bool IsShowingVideo() const override { return static_cast<bool>(_closed); }
    void ShowBanner(bool shown) override;

    // Bound to the cover's close button: the player closes the video, watched or not.
    void Close();
    double Remaining() const { return _remaining; }

protected:
    void Update() override;

private:
    std::string Localized(const std::string& key) const;
    // The banner's text, in the language of the game once there is one (the root comes first).
    void LocalizeBanner();
    void ShowCountdown();

    Parts _parts;
    engine::AdFormat _format = engine::AdFormat::Interstitial;
    double _length = 0.0;
    double _remaining = 0.0;
    std::function<void(bool)> _closed;
    // The game whose language the banner follows: the root outlives a reloaded scene's game.
    engine::Ref<Game> _languageOf;
    engine::Subscription _language;
};

}  // namespace deepvein
