#include "engine/physics/Physics2D.h"

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace deepvein::engine {

void Physics2D::Remove(Collider2D& collider) {
    _colliders.Remove(&collider);
    // A collider that comes back is a new contact.
    std::erase_if(_contacts, [&](const Pair& pair) {
        return pair.first == collider.Id() || pair.second == collider.Id();
    });
}

void Physics2D::Step(float seconds) {
    _bodies.ForEach([&](Rigidbody2D& body) { body.Step(seconds, _gravity); });

    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    std::set<Pair> touching;
    const auto& items = _colliders.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            Collider2D* a = items[i];
            Collider2D* b = items[j];
            if (a == nullptr || b == nullptr || &a->GetNode() == &b->GetNode() ||
                !(a->IsTrigger() || b->IsTrigger()) || !a->Overlaps(*b)) {
                continue;
            }
            const Pair pair = std::minmax(a->Id(), b->Id());
            touching.insert(pair);
            if (!_contacts.contains(pair)) {
                entered.emplace_back(*a, *b);
            }
        }
    }
    _contacts = std::move(touching);

    // Delivered after the sweep, so handlers may switch colliders off or spawn new ones; both
    // sides hear of the contact even if the first one switches its collider off.
    for (auto& [a, b] : entered) {
        if (a && b) {
            Deliver(*a, *b);
        }
        if (a && b) {
            Deliver(*b, *a);
        }
    }
}

void Physics2D::Deliver(Collider2D& to, Collider2D& other) {
    const auto& components = to.GetNode().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]->IsActiveAndEnabled()) {
            components[i]->OnTriggerEnter2D(other);
        }
    }
}

}  // namespace deepvein::engine
