/*
 * Collects sampled property values per object and property, blends two such sets by weight and
 * writes the result into the objects. SetChannel and SetSprite fill a pose, BlendWith merges
 * another pose into it, and Apply writes it out. CaptureMissing has to see a property before Apply
 * first writes it, or the animated value would be recorded as its rest value.
 */
#include "platform/anim/AnimationPose.h"

#include "platform/anim/AnimationBindings.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"

namespace engine {

// Finds or creates the entry. A new one has an empty mask and no sprite, so it has no effect until
// a value is set. Creating one may move entries_, so the returned reference holds only until the
// next call.
AnimationPose::Entry& AnimationPose::Get(GameObject* target, const AnimatedProperty* property) {
    // Linear: a pose holds a handful of properties; a map would cost more than it saves here.
    for (Entry& e : entries_)
        if (e.target == target && e.property == property) return e;
    Entry& e = entries_.emplace_back();
    e.target = target;
    e.alive = Ref<GameObject>(target);
    e.property = property;
    return e;
}

// Compares addresses only and does not look at alive, so it can also return the entry of a
// destroyed object.
const AnimationPose::Entry* AnimationPose::Find(const GameObject* target, const AnimatedProperty* property) const {
    for (const Entry& e : entries_)
        if (e.target == target && e.property == property) return &e;
    return nullptr;
}

void AnimationPose::SetChannel(GameObject* target, const AnimatedProperty* property, int channel, float value) {
    // values has room for four channels; anything outside that, or without a target or property,
    // is dropped silently.
    if (!target || !property || channel < 0 || channel >= 4) return;
    Entry& e = Get(target, property);
    e.values[channel] = value;
    e.mask |= 1u << channel;
}

void AnimationPose::SetSprite(GameObject* target, const AnimatedProperty* property, Sprite* sprite) {
    if (!target || !property) return;
    Entry& e = Get(target, property);
    e.sprite = Ref<Sprite>(sprite);
    // Kept apart from the reference itself, so a null sprite still counts as a set value.
    e.hasSprite = true;
}

void AnimationPose::BlendWith(const AnimationPose& other, float weight, const AnimationPose& defaults,
                              Missing missing) {
    // A layer without weight changes nothing. A cross-fade goes on even at weight 0, because
    // channels only the other pose has must still enter this one at their rest values.
    if (weight <= 0.0f && missing == Missing::KeepBase) return;
    const bool takeOther = weight >= 0.5f;

    // Entries only this pose has: blend towards the defaults (cross-fade) or keep (layer).
    if (missing == Missing::FromDefaults) {
        for (Entry& mine : entries_) {
            if (other.Find(mine.target, mine.property)) continue;
            const Entry* rest = defaults.Find(mine.target, mine.property);
            // Without a recorded rest value there is nothing to fade to, so the entry keeps its
            // full value.
            if (!rest) continue;
            for (int c = 0; c < 4; ++c) {
                if (!(mine.mask & (1u << c)) || !(rest->mask & (1u << c))) continue;
                // A value of 10 with a rest value of 2 becomes 8 at weight 0.25.
                mine.values[c] = mine.property->discrete ? (takeOther ? rest->values[c] : mine.values[c])
                                                         : mine.values[c] + (rest->values[c] - mine.values[c]) * weight;
            }
            if (mine.hasSprite && rest->hasSprite && takeOther) mine.sprite = rest->sprite;
        }
    }

    for (const Entry& theirs : other.entries_) {
        Entry& mine = Get(theirs.target, theirs.property);
        const Entry* rest = defaults.Find(theirs.target, theirs.property);
        for (int c = 0; c < 4; ++c) {
            const unsigned bit = 1u << c;
            const bool hasMine = mine.mask & bit, hasTheirs = theirs.mask & bit;
            if (!hasMine && !hasTheirs) continue;
            float a, b;
            if (hasMine) {
                a = mine.values[c];
            } else if (rest && (rest->mask & bit)) {
                a = rest->values[c];
            } else {
                // With neither a base nor a rest value, both sides are equal and the other pose's
                // value counts in full at any weight.
                a = theirs.values[c];
            }
            if (hasTheirs) {
                b = theirs.values[c];
            } else if (missing == Missing::KeepBase) {
                continue;
            } else if (rest && (rest->mask & bit)) {
                b = rest->values[c];
            } else {
                b = a;
            }
            // If only the other pose has the channel, with 8, and its rest value is 4, weight 0.5
            // gives 6.
            mine.values[c] = theirs.property->discrete ? (takeOther ? b : a) : a + (b - a) * weight;
            mine.mask |= bit;
        }
        if (theirs.hasSprite || mine.hasSprite) {
            // Sprites switch at the midpoint; a side without a sprite stands for the rest sprite.
            const Ref<Sprite>* a = mine.hasSprite ? &mine.sprite : (rest && rest->hasSprite ? &rest->sprite : nullptr);
            const Ref<Sprite>* b = theirs.hasSprite               ? &theirs.sprite
                                   : missing == Missing::KeepBase ? a
                                                                  : (rest && rest->hasSprite ? &rest->sprite : a);
            const Ref<Sprite>* chosen = takeOther ? (b ? b : a) : (a ? a : b);
            if (chosen) {
                mine.sprite = *chosen;
                mine.hasSprite = true;
            }
        }
    }
}

void AnimationPose::CaptureMissing(const AnimationPose& pose) {
    // Dropped first: a new object may have been made at a destroyed one's address.
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    // Known entries are skipped, so the first recorded value stays, however often the animation
    // has written the property since.
    for (const Entry& e : pose.entries_) {
        if (Find(e.target, e.property) || !e.alive) continue;
        Entry captured;
        captured.target = e.target;
        captured.alive = e.alive;
        captured.property = e.property;
        if (e.property->IsSprite()) {
            Sprite* sprite = nullptr;
            // When the value cannot be read no entry is added, and BlendWith treats the property
            // as having no rest value.
            if (!e.property->readSprite || !e.property->readSprite(*e.target, sprite)) continue;
            captured.sprite = Ref<Sprite>(sprite);
            captured.hasSprite = true;
        } else {
            if (!e.property->read || !e.property->read(*e.target, captured.values)) continue;
            // Marks all channels of the property as set: three channels give binary 111.
            captured.mask = (1u << e.property->channels) - 1u;
        }
        entries_.push_back(std::move(captured));
    }
}

void AnimationPose::Apply() const {
    for (const Entry& e : entries_) {
        if (!e.alive || !e.property) continue;
        if (e.property->IsSprite()) {
            if (e.hasSprite && e.property->writeSprite) e.property->writeSprite(*e.target, e.sprite.Get());
            continue;
        }
        if (!e.mask || !e.property->write) continue;
        std::array<float, 4> values{};
        const unsigned all = (1u << e.property->channels) - 1u;
        // write takes all channels at once, so the ones not in the mask are read from the object
        // first. With three channels and only the second set, the mask is 2 of 7 and the other two
        // keep their current values. If they cannot be read, the entry is not written.
        if ((e.mask & all) != all && (!e.property->read || !e.property->read(*e.target, values))) continue;
        for (int c = 0; c < e.property->channels; ++c)
            if (e.mask & (1u << c)) values[c] = e.values[c];
        e.property->write(*e.target, values);
    }
}

}  // namespace engine
