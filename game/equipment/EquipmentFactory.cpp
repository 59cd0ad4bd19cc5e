#include "game/equipment/EquipmentFactory.h"

namespace deepvein {

void EquipmentFactory::Initialize(const protocol::EquipmentSync& saved, std::int64_t deltaTime,
                                  IServer& server) {
    if (_gloves != nullptr) {
        // Loaded again (a second document on the same root): the pickaxe, the miners and the ore
        // keep the pieces they were handed, so the pieces stay and take the new timers.
        _gloves->Reload(saved.Gloves.Timer, deltaTime);
        _respirator->Reload(saved.Respirator.Timer, deltaTime);
        _helmet->Reload(saved.Helmet.Timer, deltaTime);
        _walkieTalkie->Reload(saved.WalkieTalkie.Timer, deltaTime);
        _rope->Reload(saved.Rope.Timer, deltaTime);
        _safe->Reload(saved.Safe.Timer, deltaTime);
        return;
    }
    auto make = [&](const EquipmentData& data, const protocol::TimerStruct& timer) {
        return std::make_unique<Equipment>(data, timer.Timer, deltaTime, server, _clips.reward);
    };
    _gloves = make(_catalogue.Gloves, saved.Gloves);
    _respirator = make(_catalogue.Respirator, saved.Respirator);
    _helmet = make(_catalogue.Helmet, saved.Helmet);
    _walkieTalkie = make(_catalogue.WalkieTalkie, saved.WalkieTalkie);
    _rope = make(_catalogue.Rope, saved.Rope);
    _safe = make(_catalogue.Safe, saved.Safe);
}

void EquipmentFactory::PostInitialize(PopupFactory& popup) {
    for (Equipment* piece : {_gloves.get(), _respirator.get(), _helmet.get(), _walkieTalkie.get(),
                             _rope.get(), _safe.get()}) {
        piece->PostInitialize(popup);
    }
}

protocol::EquipmentSync EquipmentFactory::Sync() const {
    return {{_gloves->Timer()},       {_respirator->Timer()}, {_helmet->Timer()},
            {_walkieTalkie->Timer()}, {_rope->Timer()},       {_safe->Timer()}};
}

}  // namespace deepvein
