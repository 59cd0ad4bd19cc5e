#include "game/equipment/EquipmentFactory.h"

#include <cassert>

namespace deepvein {

void EquipmentFactory::Initialize(const protocol::EquipmentSync& saved, std::int64_t deltaTime,
                                  IServer& server) {
    // The pickaxe, the miners and the ore keep the pieces they were handed.
    assert(_gloves == nullptr && "the equipment is made once per run");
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
