#pragma once
// AnimationClip: keyframed curves over time for properties of an object and its descendants, plus
// events at given times. Played by Animator states and the Animation component; an asset (an Object),
// loaded from "<name>.anim.json" through Resources or built in code (Assets::Create<AnimationClip>()).
//
// File format (every member optional except what a curve needs):
//   { "length": 1.0,                 seconds; default: the latest key or event time
//     "frameRate": 60,
//     "wrapMode": "Loop",            Once | Loop | PingPong | ClampForever (Default counts as Once)
//     "curves": [
//       { "path": "Body/Arm",        relative to the animated object; "" is the object itself
//         "property": "localPosition.x",            any name AnimationBindings resolves
//         "interpolation": "Linear",                Linear | Constant | Cubic
//         "keys": [[0, 0], [0.5, 2, 0, 0], {"time": 1, "value": 0, "inTangent": 0, "outTangent": 0}] },
//       { "path": "", "property": "SpriteRenderer.sprite",
//         "keys": [[0, "Hero:walk_0"], [0.1, "Sprites/walk_1"]] } ],   sprite keys (see SpriteReference)
//     "events": [ { "time": 0.5, "function": "OnStep", "int": 1, "float": 0.5, "string": "left", "bool": true } ] }
//   A bad curve or event is logged and skipped; a document that is not an object fails the load.
//
// - Sampling reads values at a clip time; times outside [0, length] are wrapped by wrapMode first.
// - Events call a method by name (MethodRegistry) on every component of the animated object that has one.
//   The argument passed depends on what the method takes: nothing, or the event's int, float, string or
//   bool (an enum parameter gets the int as the enum's number). An event whose method nobody has logs one
//   warning per clip and name.
// - A curve whose property or path does not resolve is skipped (one warning per clip and curve).
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationBindings.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Object.h"
#include "platform/engine/RefField.h"
#include "platform/store/Result.h"

namespace engine {

class AnimationPose;
class GameObject;

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
template <>
struct EnumNames<WrapMode> {
    static constexpr std::string_view names[] = {"Default", "Once", "Loop", "PingPong", "ClampForever"};
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    bool boolParameter = false;
};

struct SpriteKeyframe {
    float time = 0;
    std::string sprite;  // see SpriteReference
};

class AnimationClip : public Object {
public:
    struct FloatCurve {
        std::string path;
        std::string property;
        AnimationCurve curve;
    };
    struct SpriteCurve {
        std::string path;
        std::string property;
        std::vector<SpriteKeyframe> keys;  // sorted by time
    };

    AnimationClip();
    explicit AnimationClip(std::string name);

    static Result<std::unique_ptr<AnimationClip>> FromFile(const std::filesystem::path& file);
    // The text of such a file (a content bundle's entry); the document's "name" wins over `name`.
    static Result<std::unique_ptr<AnimationClip>> FromText(std::string_view text, std::string name);
    static Result<std::unique_ptr<AnimationClip>> FromJson(const nlohmann::json& document, std::string name);

    // The set length, else the latest key or event time.
    float length() const;
    void SetLength(float seconds);
    float frameRate() const { return frameRate_; }
    void SetFrameRate(float framesPerSecond) { frameRate_ = framesPerSecond > 0 ? framesPerSecond : 60.0f; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    // Loop and PingPong repeat; a clip of zero length never does.
    bool isLooping() const { return Loops(wrapMode_); }
    bool empty() const { return curves_.empty() && spriteCurves_.empty(); }

    // Replaces the curve for (path, property); an empty curve removes it.
    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    void SetSpriteCurve(std::string path, std::string property, std::vector<SpriteKeyframe> keys);
    void ClearCurves();
    const std::vector<FloatCurve>& curves() const { return curves_; }
    const std::vector<SpriteCurve>& spriteCurves() const { return spriteCurves_; }

    void AddEvent(AnimationEvent event);
    void SetEvents(std::vector<AnimationEvent> events);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // The clip time shown at a playback time (seconds since the clip started), per wrapMode (or the
    // given mode; Default means the clip's own).
    float WrapTime(double playbackTime) const { return WrapTime(playbackTime, wrapMode_); }
    float WrapTime(double playbackTime, WrapMode mode) const;
    // Adds this clip's values at clipTime (not wrapped again) for root's hierarchy to pose.
    void Sample(GameObject& root, float clipTime, AnimationPose& pose) const;
    // Writes the clip's values at a playback time straight into root's hierarchy.
    void SampleAnimation(GameObject* root, double playbackTime) const;
    // Calls the events passed while playback went from fromTime (included) to toTime (excluded), loops
    // and ping-pong turns included, on root's components. Works backwards too (toTime < fromTime).
    void FireEvents(GameObject& root, double fromTime, double toTime) const {
        FireEvents(root, fromTime, toTime, wrapMode_);
    }
    void FireEvents(GameObject& root, double fromTime, double toTime, WrapMode mode) const;
    // Whether the mode (Default: the clip's own) repeats for this clip.
    bool Loops(WrapMode mode) const;

private:
    void FireEvent(GameObject& root, const AnimationEvent& event) const;
    GameObject* ResolvePath(GameObject& root, const std::string& path, const std::string& property) const;
    AnimationBindings::Resolved ResolveProperty(const std::string& path, const std::string& property) const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    std::vector<FloatCurve> curves_;
    std::vector<SpriteCurve> spriteCurves_;
    std::vector<AnimationEvent> events_;  // sorted by time
    float length_ = -1.0f;                // < 0: computed
    float frameRate_ = 60.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
