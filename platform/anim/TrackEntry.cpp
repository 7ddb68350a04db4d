/*
 * Reads an entry's clip name, its wrapped or clamped animation time and whether one pass is over,
 * without changing the entry.
 */
#include "platform/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/SkeletonData.h"

namespace engine {

const std::string& TrackEntry::animationName() const {
    static const std::string empty = "<empty>";
    return animation_ ? animation_->name : empty;
}

float TrackEntry::AnimationTime() const {
    if (loop) {
        const float duration = animationEnd - animationStart;
        if (duration <= 0) return animationStart;
        // With animationStart 1, animationEnd 3 and trackTime 5, fmod(5, 2) + 1 shows time 2.
        return std::fmod(std::max(trackTime, 0.0f), duration) + animationStart;
    }
    return std::min(trackTime + animationStart, animationEnd);
}

bool TrackEntry::IsComplete() const { return trackTime >= animationEnd - animationStart; }

}  // namespace engine
