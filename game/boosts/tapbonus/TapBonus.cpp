/*
 * Runs one falling bonus from creation to removal. Template builds the node with its icon, hidden
 * amount label, trigger collider and body, then attaches it to the parent. Initialize must follow,
 * since it fixes the reward, sets the horizontal position and starts the removal timer. A catch
 * replaces that timer with a new one, so either path ends in Destroy.
 */
#include "game/boosts/tapbonus/TapBonus.h"

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/sound/Sound.h"
#include "game/boosts/tapbonus/TapBonusAssets.h"
#include "game/core/EnumTags.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "game/core/MinersIncome.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

constexpr const char* kDestroy = "Destroy";

}  // namespace

TapBonus& TapBonus::Template(engine::Node& parent) {
    TapBonusAssets& assets = Game::Instance()->Get<TapBonusAssets>();
    const TapBonusSettings& settings = assets.Settings();
    auto node = std::make_unique<engine::Node>("TapBonus" + std::to_string(assets.NextNumber()));
    engine::Transform& transform = node->GetTransform();
    transform.size = {settings.Size, settings.Size};
    transform.anchor = {0.0f, 0.0f};
    transform.pivot = {0.5f, 0.0f};
    transform.position = {0.0f, settings.StartY};

    Parts parts;
    parts.icon = &ui::Icon(ui::Box(*node), "Icon", settings.Icon);
    // The amount is wider than the coin; it may spill out sideways.
    engine::Node& count = node->CreateChild("Count");
    count.GetTransform().size = {settings.Size * 4.0f, settings.Size};
    parts.count = &ui::Label(count, "", settings.LabelSize, Theme::kGold);
    parts.count->SetBold(true);
    parts.count->SetWrap(false);
    parts.count->SetRaycastTarget(false);
    ui::Emboss(*parts.count);
    count.SetActive(false);

    auto& collider = node->AddComponent<engine::BoxCollider2D>();
    collider.SetTrigger(true);
    parts.collider = &collider;
    auto& body = node->AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(settings.GravityScale);
    body.SetVelocity({0.0f, settings.StartSpeed});
    parts.rigidbody = &body;

    // The component comes last because it takes pointers to the finished parts. The reference
    // stays valid after the next line, which moves only the owning pointer and not the node.
    auto& bonus = node->AddComponent<TapBonus>(parts, settings.Lifetime, assets.CatchBonus());
    parent.AddChild(std::move(node));
    return bonus;
}

BigValue TapBonus::RewardFor(const BigValue& income, std::int32_t reward) {
    const BigValue worth = income * BigValue(reward);
    // With an income of 12 a second, a reward of 30 is worth 360; with no income the product is 0
    // and 30 itself is paid.
    return worth.IsZero() ? BigValue(reward) : worth;
}

void TapBonus::Initialize(std::int32_t reward, float posX) {
    Game& game = *Game::Instance();
    _gold = &game.Get<Gold>();
    _sound = &game.Sound();
    // The income is read once, so the amount shown and the amount paid stay equal even if the
    // income changes during the fall.
    _reward = RewardFor(game.Get<IMinersIncome>().MinedPerSecond(), reward);
    _parts.count->SetValue("+" + FormateBigNums::GetFormate(_reward));
    GetNode().GetTransform().position.x = posX;
    Invoke(kDestroy, _lifetime, [this] { Destroy(); });
}

void TapBonus::OnTriggerEnter2D(engine::Collider2D& other) {
    // The catch clears the trigger flag, so a second contact stops at this test and the gold is
    // added once.
    if (!_parts.collider->IsTrigger() ||
        !other.GetNode().CompareTag(ToString(EnumTags::OreCollider))) {
        return;
    }
    // The fall timer has to go first; left running, it could remove the node before the amount has
    // shown for a full lifetime.
    CancelInvoke(kDestroy);
    _caught = true;
    _parts.collider->SetTrigger(false);
    _parts.collider->SetEnabled(false);
    _parts.icon->GetNode().SetActive(false);
    _parts.rigidbody->SetStatic(true);
    _gold->Add(_reward, true, false);
    _sound->PlaySoundFx(_catchBonus, false, EnumPitch::Pitch1);
    _parts.count->GetNode().SetActive(true);
    Invoke(kDestroy, _lifetime, [this] { Destroy(); });
}

void TapBonus::Destroy() {
    GetNode().Destroy();
}

}  // namespace deepvein
