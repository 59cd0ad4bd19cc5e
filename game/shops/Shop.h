#pragma once

#include <memory>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "game/shops/ShopData.h"

namespace deepvein {

// The shop's catalogue and its refusal sound, read at start: the shop panel and both shop popups
// build their items from it, so every place sells the same packs.
class Shop : public engine::Component {
public:
    Shop(ShopCatalogue catalogue, std::shared_ptr<const engine::AudioClip> unsuccessfulBuy)
        : _catalogue(std::move(catalogue)), _unsuccessfulBuy(std::move(unsuccessfulBuy)) {}

    const ShopCatalogue& Catalogue() const { return _catalogue; }
    const std::shared_ptr<const engine::AudioClip>& UnsuccessfulBuy() const {
        return _unsuccessfulBuy;
    }

private:
    ShopCatalogue _catalogue;
    std::shared_ptr<const engine::AudioClip> _unsuccessfulBuy;
};

}  // namespace deepvein
