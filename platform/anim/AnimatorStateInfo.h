#pragma once
// What an Animator reports about a layer's states: the state playing (or being blended in), the clips it
// plays with their weights, and the transition in progress. Plain values, copied out.
#include <string_view>

namespace engine {

class AnimationClip;

struct AnimatorStateInfo {
    int fullPathHash = 0;   // Animator::StringToHash("<layer>.<state>")
    int shortNameHash = 0;  // Animator::StringToHash("<state>")
    int nameHash = 0;       // the same as fullPathHash
    int tagHash = 0;
    // Seconds played over the state's length: 0.5 halfway through the first pass; it keeps growing
    // past 1 (each loop adds 1; a non-looping state stays past 1 once over).
    float normalizedTime = 0;
    // The state's duration at its current speed, in seconds.
    float length = 0;
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;

    // True for the state's short name or its "<layer>.<state>" path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

struct AnimatorClipInfo {
    AnimationClip* clip = nullptr;
    float weight = 0;
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0;  // 0 at the start of the blend, 1 at its end
    float duration = 0;        // seconds
    bool anyState = false;
};

}  // namespace engine
