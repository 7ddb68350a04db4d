#pragma once
// AnimationPose: property values sampled from clips for one frame, before they are written into the
// objects. Animators sample each playing state into a pose, blend the poses (cross-fades, layers) and
// apply the result once, so every property is written at most once a frame.
//
// - An entry is one (object, property) pair with a mask of the channels set. Entries also hold a Ref to
//   their object, so a kept pose (an animator's rest values) never writes into a destroyed one; the raw
//   pointer is only the look-up key.
// - Blending fills a channel one side lacks from `defaults`, the values the properties had before the
//   animator first touched them (CaptureMissing records them), so a property only one state animates
//   fades back to its rest value instead of jumping.
#include <array>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class Sprite;
struct AnimatedProperty;

class AnimationPose {
public:
    struct Entry {
        GameObject* target = nullptr;
        Ref<GameObject> alive;
        const AnimatedProperty* property = nullptr;
        std::array<float, 4> values{};
        unsigned mask = 0;  // bit n: channel n is set
        Ref<Sprite> sprite;
        bool hasSprite = false;
    };

    // What happens to a channel that the pose being blended in lacks.
    enum class Missing {
        FromDefaults,  // cross-fade: it moves towards its rest value
        KeepBase,      // layer: the layer does not touch it
    };

    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

    void SetChannel(GameObject* target, const AnimatedProperty* property, int channel, float value);
    void SetSprite(GameObject* target, const AnimatedProperty* property, Sprite* sprite);
    const Entry* Find(const GameObject* target, const AnimatedProperty* property) const;

    // this = this * (1 - weight) + other * weight, channel by channel; discrete channels and sprites take
    // the side with the larger weight. See Missing for channels one side lacks.
    void BlendWith(const AnimationPose& other, float weight, const AnimationPose& defaults, Missing missing);

    // Records, for every entry of `pose` not yet known here, the object's current values (and forgets
    // entries whose object is gone).
    void CaptureMissing(const AnimationPose& pose);
    // Writes every entry into its object (channels not in the mask keep their current values).
    void Apply() const;

private:
    Entry& Get(GameObject* target, const AnimatedProperty* property);
    std::vector<Entry> entries_;
};

}  // namespace engine
