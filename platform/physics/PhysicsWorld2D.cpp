/*
 * Moves the registered bodies in fixed steps and turns changes in trigger overlap into enter, stay
 * and exit calls. OnPhase converts elapsed fixed time into Simulate calls; each moves the bodies,
 * then DetectTriggers compares the pairs overlapping now with contacts_ and Deliver tells both
 * sides. The recheck_ flag asks for that comparison when something changed without movement.
 * Receivers may add, remove or destroy objects while being told, so contacts_ is updated before
 * Deliver runs and references are tested again between calls.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerReceiver2D.h"

namespace engine {

namespace {

// After a stall the frame runs at most this many fixed steps; the world never runs more in one go.
constexpr int kMaximumStepsPerFrame = 64;

// The smaller ID goes in the low half, so the order of the arguments does not matter: IDs 7 and 12
// give (12 << 32) | 7 either way. This lets a pair be recognised in the next pass even if its two
// sides have swapped.
std::uint64_t PairKey(const Collider2D* a, const Collider2D* b) {
    auto low = static_cast<std::uint32_t>(std::min(a->GetInstanceID(), b->GetInstanceID()));
    auto high = static_cast<std::uint32_t>(std::max(a->GetInstanceID(), b->GetInstanceID()));
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace

PhysicsWorld2D& PhysicsWorld2D::Get() {
    // Never destroyed: the runtime keeps a pointer to it until the process ends.
    static PhysicsWorld2D* world = [] {
        auto* w = new PhysicsWorld2D();
        Runtime::Get().AddSystem(w);
        return w;
    }();
    return *world;
}

// Counting starts at the current fixed time, so steps that ran before the world existed are not
// replayed.
PhysicsWorld2D::PhysicsWorld2D() : lastFixedTime_(Time::fixedTime()) {}

std::vector<Collider2D*> PhysicsWorld2D::Colliders() const {
    std::vector<Collider2D*> out;
    out.reserve(colliders_.size());
    for (const auto& ref : colliders_)
        if (Collider2D* c = ref.Get(); c && c->TakesPart()) out.push_back(c);
    return out;
}

void PhysicsWorld2D::AddCollider(Collider2D* collider) {
    for (const auto& ref : colliders_)
        if (ref == collider) return;
    colliders_.emplace_back(collider);
    // A collider appearing on a moving body's object may already overlap something.
    if (!bodies_.empty()) recheck_ = true;
}

// Contacts are taken out of contacts_ first and reported afterwards, because an exit callback may
// itself change the list. References to destroyed colliders are dropped on the way.
void PhysicsWorld2D::RemoveCollider(Collider2D* collider) {
    std::erase_if(colliders_, [collider](const Ref<Collider2D>& ref) { return ref == collider || !ref; });
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& contact) {
        if (contact.a != collider && contact.b != collider) return false;
        ended.push_back(contact);
        return true;
    });
    for (const auto& contact : ended) Deliver(TriggerCall::Exit, contact);
}

void PhysicsWorld2D::AddBody(Rigidbody2D* body) {
    for (const auto& ref : bodies_)
        if (ref == body) return;
    bodies_.emplace_back(body);
    recheck_ = true;
    Runtime::Get().RequestFrame();
}

// Overlaps that depended on this body are not ended here; the requested re-check finds them gone
// and sends the exits. Without contacts there is nothing to end.
void PhysicsWorld2D::RemoveBody(Rigidbody2D* body) {
    std::erase_if(bodies_, [body](const Ref<Rigidbody2D>& ref) { return ref == body || !ref; });
    if (!contacts_.empty()) RequestRecheck();
}

void PhysicsWorld2D::RequestRecheck() {
    recheck_ = true;
    Runtime::Get().RequestFrame();
}

bool PhysicsWorld2D::HasContact(std::uint64_t key) const {
    return std::any_of(contacts_.begin(), contacts_.end(), [key](const Contact& c) { return c.key == key; });
}

void PhysicsWorld2D::Simulate(float dt) {
    // Bodies added during a step move from the next one.
    auto bodies = bodies_;
    for (const auto& ref : bodies)
        if (Rigidbody2D* body = ref.Get()) body->Step(dt);
    DetectTriggers(StayCalls::Send);
}

void PhysicsWorld2D::DetectTriggers(StayCalls stayCalls) {
    // Cleared before any callback runs, so a re-check requested by a receiver survives for the
    // next pass.
    recheck_ = false;

    struct Entry {
        Collider2D* collider;
        Rigidbody2D* body;  // the attached body, moving or not
        bool moving;
        Shape2D shape;
    };
    // Each shape is computed once per pass, not once per pair. The raw pointers are used only
    // until the callbacks begin; contacts hold references instead.
    std::vector<Entry> entries;
    for (Collider2D* c : Colliders()) {
        Rigidbody2D* body = c->attachedRigidbody();
        entries.push_back({c, body, body && body->IsMovingBody(), c->WorldShape()});
    }

    // Pairs overlapping now: a moving body's collider against every other collider, each pair once.
    std::vector<Contact> current;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        if (!a.moving) continue;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const Entry& b = entries[j];
            // Two moving bodies would meet twice, so the later one skips the earlier. With entries
            // 0 moving, 1 still and 2 moving, the pairs tested are (0,1), (0,2) and (2,1).
            if (j == i || (b.moving && j < i)) continue;
            if (!a.collider->isTrigger() && !b.collider->isTrigger()) continue;
            // Colliders of one body do not trigger each other. a.body is set here because a is
            // moving, so a collider without a body never matches.
            if (a.body == b.body) continue;
            if (!a.shape.Overlaps(b.shape)) continue;
            current.push_back({PairKey(a.collider, b.collider), a.collider, b.collider, a.body, b.body});
        }
    }

    std::unordered_set<std::uint64_t> currentKeys;
    for (const auto& c : current) currentKeys.insert(c.key);
    std::unordered_set<std::uint64_t> previousKeys;
    for (const auto& c : contacts_) previousKeys.insert(c.key);

    // Exits are collected while contacts_ still holds the previous set.
    std::vector<Contact> exits;
    for (const auto& c : contacts_)
        if (!currentKeys.count(c.key)) exits.push_back(c);
    std::vector<std::pair<TriggerCall, Contact>> calls;
    for (const auto& c : current)
        calls.emplace_back(previousKeys.count(c.key) ? TriggerCall::Stay : TriggerCall::Enter, c);

    // The new set is in place before anyone is told, so callbacks that switch colliders off see it.
    contacts_ = current;
    for (const auto& c : exits) Deliver(TriggerCall::Exit, c);
    for (const auto& [call, c] : calls) {
        if (call == TriggerCall::Stay && stayCalls == StayCalls::Skip) continue;
        // An earlier callback may have removed one of the colliders, which already ended this
        // contact with an exit; a late enter or stay must not follow it.
        if (HasContact(c.key)) Deliver(call, c);
    }
}

// Each side hears about the other's collider, on the collider's own object and also on its body's
// object when that is a different one. A trigger on a child of a body therefore reaches receivers
// on both objects.
void PhysicsWorld2D::Deliver(TriggerCall call, const Contact& contact) {
    auto tell = [&](const Ref<Collider2D>& self, const Ref<Rigidbody2D>& body, const Ref<Collider2D>& other) {
        if (!self || !other) return;
        std::vector<Ref<GameObject>> objects{Ref<GameObject>(self->gameObject())};
        if (Rigidbody2D* b = body.Get(); b && b->gameObject() != self->gameObject())
            objects.emplace_back(b->gameObject());
        for (const auto& objectRef : objects) {
            GameObject* object = objectRef.Get();
            if (!object || !object->activeInHierarchy()) continue;
            // The component list is copied as references because a callback may add or destroy
            // components while the loop runs.
            std::vector<Ref<Component>> components;
            for (Component* c : object->Components()) components.emplace_back(c);
            for (const auto& componentRef : components) {
                Component* component = componentRef.Get();
                if (!component || !other || !self) continue;
                auto* receiver = dynamic_cast<TriggerReceiver2D*>(component);
                if (!receiver) continue;
                switch (call) {
                    case TriggerCall::Enter: receiver->OnTriggerEnter2D(other.Get()); break;
                    case TriggerCall::Stay: receiver->OnTriggerStay2D(other.Get()); break;
                    case TriggerCall::Exit: receiver->OnTriggerExit2D(other.Get()); break;
                }
            }
        }
    };
    tell(contact.a, contact.bodyA, contact.b);
    tell(contact.b, contact.bodyB, contact.a);
}

void PhysicsWorld2D::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Update) return;
    const double now = Time::fixedTime();
    const double step = Time::fixedDeltaTime();
    if (now < lastFixedTime_) {  // time was reset
        lastFixedTime_ = now;
        return;
    }
    // Adding 0.5 rounds to the nearest whole step, so float error loses none: with a step of 0.02,
    // an elapsed 0.0599 gives 2.995 + 0.5, floored to 3.
    const int steps =
        std::min(kMaximumStepsPerFrame, static_cast<int>(std::floor((now - lastFixedTime_) / step + 0.5)));
    // Moves up to now even when the step count was capped or nothing is registered, so skipped
    // time is dropped and not caught up later.
    lastFixedTime_ = now;
    if (bodies_.empty() && contacts_.empty()) return;
    for (int i = 0; i < steps; ++i) Simulate(static_cast<float>(step));
    // A change that needs no time to show (a body switched off, a collider made a trigger) is settled
    // even in a frame without a fixed step, so a frozen timeScale cannot leave it pending.
    if (recheck_) DetectTriggers(StayCalls::Skip);
}

double PhysicsWorld2D::SecondsUntilDue() const {
    // recheck_ can stay set while the world is empty, since OnPhase returns early then; the extra
    // test keeps that from asking for frames forever.
    if (recheck_ && (!bodies_.empty() || !contacts_.empty())) return 0.0;
    if (Time::timeScale() == 0) return std::numeric_limits<double>::infinity();  // no fixed steps come
    for (const auto& ref : bodies_)
        if (const Rigidbody2D* body = ref.Get(); body && body->WillMove()) return 0.0;
    return std::numeric_limits<double>::infinity();
}

// Contacts are dropped without exit calls.
void PhysicsWorld2D::Reset() {
    colliders_.clear();
    bodies_.clear();
    contacts_.clear();
    recheck_ = false;
    lastFixedTime_ = Time::fixedTime();
}

}  // namespace engine
