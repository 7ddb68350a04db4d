/*
 * Loads keyframed clips from JSON, works out which moment of a clip a playback time shows, and
 * applies curves and events to an object's hierarchy. Loading goes through FromJson, which feeds
 * the same setters that code can call directly; they keep sprite keys and events sorted by time,
 * and the lookups during playback depend on that order. Sampling resolves each curve's property
 * and target object and collects values in an AnimationPose, which writes nothing until it is
 * applied. Events are handled apart from sampling, from a span of unwrapped playback time, so
 * Sample expects a wrapped time and FireEvents must not be given one.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/anim/AnimJson.h"
#include "platform/anim/AnimationPose.h"
#include "platform/anim/SpriteReference.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Playback may run for hours; a single frame never needs more than this many loop passes of events.
constexpr double kMaxEventCycles = 1000.0;

// Accepts [time, value], optionally followed by the in and out tangents, or an object with the
// same fields. Missing tangents are 0, so [0.5, 2, 3] has in tangent 3 and out tangent 0. An
// object may omit its time, which is then 0, but not its value.
bool ReadFloatKey(const json& key, Keyframe& out) {
    if (key.is_array()) {
        if (key.size() < 2 || key.size() > 4) return false;
        for (const json& e : key)
            if (!e.is_number()) return false;
        out = Keyframe(key[0].get<float>(), key[1].get<float>(), key.size() > 2 ? key[2].get<float>() : 0.0f,
                       key.size() > 3 ? key[3].get<float>() : 0.0f);
        return true;
    }
    if (!key.is_object()) return false;
    const json* value = AnimJson::Member(key, "value");
    if (!value || !value->is_number()) return false;
    out = Keyframe(AnimJson::Number(key, "time", 0.0f), value->get<float>(), AnimJson::Number(key, "inTangent", 0.0f),
                   AnimJson::Number(key, "outTangent", 0.0f));
    return true;
}

// A null sprite is a legal key and is stored as an empty name; Sample relies on that to tell it
// from a name that cannot be found. In object form "value" is preferred and "sprite" is the
// fallback.
bool ReadSpriteKey(const json& key, SpriteKeyframe& out) {
    if (key.is_array()) {
        if (key.size() != 2 || !key[0].is_number() || !(key[1].is_string() || key[1].is_null())) return false;
        out.time = key[0].get<float>();
        out.sprite = key[1].is_string() ? key[1].get<std::string>() : std::string();
        return true;
    }
    if (!key.is_object()) return false;
    const json* value = AnimJson::Member(key, "value");
    if (!value) value = AnimJson::Member(key, "sprite");
    if (!value || !(value->is_string() || value->is_null())) return false;
    out.time = AnimJson::Number(key, "time", 0.0f);
    out.sprite = value->is_string() ? value->get<std::string>() : std::string();
    return true;
}

// True when the first key's value is a string (or null): the curve names sprites.
bool IsSpriteKeys(const json& keys) {
    // An empty list counts as float keys; FromJson then has no frames and sets no curve. Only the
    // first key decides, so a number further down a sprite list makes that curve malformed.
    if (!keys.is_array() || keys.empty()) return false;
    const json& first = keys.front();
    if (first.is_array()) return first.size() >= 2 && (first[1].is_string() || first[1].is_null());
    if (const json* v = AnimJson::Member(first, "value")) return v->is_string() || v->is_null();
    return AnimJson::Member(first, "sprite") != nullptr;
}

}  // namespace

AnimationClip::AnimationClip() : Object("AnimationClip") {}
AnimationClip::AnimationClip(std::string name) : Object(std::move(name)) {}

Result<std::unique_ptr<AnimationClip>> AnimationClip::FromFile(const std::filesystem::path& file) {
    auto document = AnimJson::ParseFile(file);
    if (!document.ok()) return Error(document.error());
    std::string name = file.filename().string();
    // Cuts at the first dot, not the last, so "walk.anim.json" gives "walk". A "name" in the
    // document still takes precedence.
    if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    return FromJson(*document, AnimJson::String(*document, "name", name));
}

Result<std::unique_ptr<AnimationClip>> AnimationClip::FromText(std::string_view text, std::string name) {
    auto document = AnimJson::ParseText(text);
    if (!document.ok()) return Error(document.error());
    return FromJson(*document, AnimJson::String(*document, "name", name));
}

// Fails only when the document is not an object or when "curves" or "events" is not a list.
// Smaller mistakes are logged and the rest of the clip still loads.
Result<std::unique_ptr<AnimationClip>> AnimationClip::FromJson(const json& document, std::string name) {
    if (!document.is_object()) return Error("an animation clip must be a JSON object");
    auto clip = std::make_unique<AnimationClip>(std::move(name));
    const std::string& clipName = clip->name();
    if (const json* v = AnimJson::Member(document, "length"); v && v->is_number()) clip->SetLength(v->get<float>());
    clip->SetFrameRate(AnimJson::Number(document, "frameRate", 60.0f));
    if (const json* v = AnimJson::Member(document, "wrapMode")) {
        // The position in this list is cast straight to WrapMode, so the names must stay in the
        // enum's order.
        const int mode = AnimJson::EnumIndex(*v, {"Default", "Once", "Loop", "PingPong", "ClampForever"});
        if (mode < 0)
            Debug::LogWarning(fmt::format("AnimationClip '{}': unknown wrapMode {}; using Once", clipName, v->dump()));
        else
            clip->SetWrapMode(static_cast<WrapMode>(mode));
    }
    // Read after wrapMode, so "loop": true wins over any wrapMode given. A false value changes
    // nothing.
    if (AnimJson::Boolean(document, "loop", false)) clip->SetWrapMode(WrapMode::Loop);

    if (const json* curves = AnimJson::Member(document, "curves")) {
        if (!curves->is_array()) return Error("\"curves\" must be a list");
        int index = -1;
        for (const json& entry : *curves) {
            // Counted before any check, so the number in a warning is the entry's zero-based
            // position in the file, skipped entries included.
            ++index;
            const std::string property = AnimJson::String(entry, "property");
            const json* keys = AnimJson::Member(entry, "keys");
            if (property.empty() || !keys || !keys->is_array()) {
                Debug::LogWarning(
                    fmt::format("AnimationClip '{}': curve {} needs a \"property\" and a list of \"keys\"; skipped",
                                clipName, index));
                continue;
            }
            const std::string path = AnimJson::String(entry, "path");
            // One unreadable key drops the whole curve, because playing the remaining keys would
            // give a different motion.
            bool bad = false;
            if (IsSpriteKeys(*keys)) {
                std::vector<SpriteKeyframe> sprites;
                for (const json& key : *keys) {
                    SpriteKeyframe k;
                    if (!ReadSpriteKey(key, k)) {
                        bad = true;
                        break;
                    }
                    sprites.push_back(std::move(k));
                }
                if (!bad) clip->SetSpriteCurve(path, property, std::move(sprites));
            } else {
                std::vector<Keyframe> frames;
                for (const json& key : *keys) {
                    Keyframe k;
                    if (!ReadFloatKey(key, k)) {
                        bad = true;
                        break;
                    }
                    frames.push_back(k);
                }
                CurveInterpolation interpolation = CurveInterpolation::Linear;
                if (const json* v = AnimJson::Member(entry, "interpolation")) {
                    // The first three positions are cast to CurveInterpolation and must match its
                    // order. The two extra spellings sit at 3 and 4, where the test below catches
                    // them before the cast.
                    const int mode = AnimJson::EnumIndex(*v, {"Linear", "Constant", "Cubic", "Step", "Stepped"});
                    if (mode < 0)
                        Debug::LogWarning(
                            fmt::format("AnimationClip '{}': curve {} has unknown interpolation {}; using Linear",
                                        clipName, index, v->dump()));
                    else if (mode >= 3)  // "Step"/"Stepped"
                        interpolation = CurveInterpolation::Constant;
                    else
                        interpolation = static_cast<CurveInterpolation>(mode);
                }
                if (!bad && !frames.empty())
                    clip->SetCurve(path, property, AnimationCurve(std::move(frames), interpolation));
            }
            if (bad)
                Debug::LogWarning(fmt::format("AnimationClip '{}': curve {} ({}) has a malformed key; skipped",
                                              clipName, index, property));
        }
    }

    if (const json* events = AnimJson::Member(document, "events")) {
        if (!events->is_array()) return Error("\"events\" must be a list");
        int index = -1;
        for (const json& entry : *events) {
            ++index;
            AnimationEvent event;
            event.functionName = AnimJson::String(entry, "function");
            if (event.functionName.empty()) {
                Debug::LogWarning(
                    fmt::format("AnimationClip '{}': event {} names no \"function\"; skipped", clipName, index));
                continue;
            }
            event.time = AnimJson::Number(entry, "time", 0.0f);
            event.intParameter = AnimJson::Integer(entry, "int", 0);
            event.floatParameter = AnimJson::Number(entry, "float", 0.0f);
            event.stringParameter = AnimJson::String(entry, "string");
            event.boolParameter = AnimJson::Boolean(entry, "bool", false);
            clip->AddEvent(std::move(event));
        }
    }
    return clip;
}

// Without a set length this scans all curves and events on each call, so a later edit shows up at
// once. It starts from 0, so a clip with no content has length 0.
float AnimationClip::length() const {
    if (length_ >= 0.0f) return length_;
    float latest = 0.0f;
    for (const FloatCurve& c : curves_) latest = std::max(latest, c.curve.Duration());
    for (const SpriteCurve& c : spriteCurves_)
        if (!c.keys.empty()) latest = std::max(latest, c.keys.back().time);
    for (const AnimationEvent& e : events_) latest = std::max(latest, e.time);
    return latest;
}

// Negative, infinite and NaN values all become -1, which makes length() compute the value again.
// Zero is kept as a real length, and such a clip does not loop.
void AnimationClip::SetLength(float seconds) { length_ = std::isfinite(seconds) && seconds >= 0.0f ? seconds : -1.0f; }

bool AnimationClip::Loops(WrapMode mode) const {
    if (mode == WrapMode::Default) mode = wrapMode_;
    // The length test also protects FireEvents, which divides by the length once this returns
    // true.
    return (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length() > 0.0f;
}

// A path and property pair appears at most once in the list. Replacing a curve keeps its position,
// so the order in which Sample visits curves does not change.
void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    auto it = std::find_if(curves_.begin(), curves_.end(),
                           [&](const FloatCurve& c) { return c.path == path && c.property == property; });
    if (curve.empty()) {
        if (it != curves_.end()) curves_.erase(it);
        return;
    }
    if (it != curves_.end()) {
        it->curve = std::move(curve);
        return;
    }
    curves_.push_back(FloatCurve{std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::SetSpriteCurve(std::string path, std::string property, std::vector<SpriteKeyframe> keys) {
    // Sample searches these keys by halving, so they must be in time order. The sort is stable: of
    // two keys at the same time the later one in the input stays last, and that is the one Sample
    // picks.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SpriteKeyframe& a, const SpriteKeyframe& b) { return a.time < b.time; });
    auto it = std::find_if(spriteCurves_.begin(), spriteCurves_.end(),
                           [&](const SpriteCurve& c) { return c.path == path && c.property == property; });
    if (keys.empty()) {
        if (it != spriteCurves_.end()) spriteCurves_.erase(it);
        return;
    }
    if (it != spriteCurves_.end()) {
        it->keys = std::move(keys);
        return;
    }
    spriteCurves_.push_back(SpriteCurve{std::move(path), std::move(property), std::move(keys)});
}

void AnimationClip::ClearCurves() {
    curves_.clear();
    spriteCurves_.clear();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound places a new event after those with an equal time, so events at the same moment
    // keep the order in which they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    events_ = std::move(events);
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

float AnimationClip::WrapTime(double playbackTime, WrapMode mode) const {
    const double l = length();
    // Leaves before fmod could divide by zero.
    if (l <= 0.0) return 0.0f;
    if (mode == WrapMode::Default) mode = wrapMode_;
    switch (mode) {
        case WrapMode::Loop: {
            double t = std::fmod(playbackTime, l);
            // fmod keeps the sign of its first argument. With length 2, a playback time of -0.5
            // gives -0.5 here and becomes 1.5, so a clip played backwards wraps properly.
            if (t < 0) t += l;
            return static_cast<float>(t);
        }
        case WrapMode::PingPong: {
            // One full swing lasts twice the length. With length 1, a playback time of 1.25 lies
            // past the turn and shows 2 - 1.25 = 0.75.
            double t = std::fmod(playbackTime, 2.0 * l);
            if (t < 0) t += 2.0 * l;
            return static_cast<float>(t <= l ? t : 2.0 * l - t);
        }
        // Once, ClampForever and a clip whose own mode is Default all hold the first or last
        // moment outside the range.
        default: return static_cast<float>(std::clamp(playbackTime, 0.0, l));
    }
}

// Sampling can run every frame, so each key logs once in the clip's lifetime. Callers prefix keys
// with a kind such as "path:" so that a path and a property with the same text do not silence each
// other.
void AnimationClip::WarnOnce(const std::string& key, const std::string& message) const {
    if (warned_.insert(key).second) Debug::LogWarning(message);
}

GameObject* AnimationClip::ResolvePath(GameObject& root, const std::string& path, const std::string& property) const {
    if (path.empty()) return &root;
    if (Transform* t = root.transform()->Find(path)) return t->gameObject();
    WarnOnce("path:" + path, fmt::format("AnimationClip '{}': '{}' has no child '{}' (curve {} skipped)", name(),
                                         root.name(), path, property));
    return nullptr;
}

AnimationBindings::Resolved AnimationClip::ResolveProperty(const std::string& path, const std::string& property) const {
    auto resolved = AnimationBindings::Resolve(property);
    if (!resolved)
        WarnOnce(
            "property:" + property,
            fmt::format("AnimationClip '{}': unknown property '{}' (curve at '{}' skipped)", name(), property, path));
    return resolved;
}

// Names are resolved anew on each call, so a property registered again or a child added later is
// picked up by the next sample. The property is checked before the path, and a curve failing
// either check adds nothing to the pose.
void AnimationClip::Sample(GameObject& root, float clipTime, AnimationPose& pose) const {
    for (const FloatCurve& c : curves_) {
        auto resolved = ResolveProperty(c.path, c.property);
        // A float curve aimed at a sprite property is dropped here because it has no channel to
        // write.
        if (!resolved || resolved.property->IsSprite()) continue;
        GameObject* target = ResolvePath(root, c.path, c.property);
        if (!target) continue;
        // Discrete properties ignore the curve's own interpolation, since a flag has no meaningful
        // value between two keys.
        const float value = resolved.property->discrete ? c.curve.Evaluate(clipTime, CurveInterpolation::Constant)
                                                        : c.curve.Evaluate(clipTime);
        pose.SetChannel(target, resolved.property, resolved.channel, value);
    }
    for (const SpriteCurve& c : spriteCurves_) {
        auto resolved = ResolveProperty(c.path, c.property);
        if (!resolved) continue;
        if (!resolved.property->IsSprite()) {
            WarnOnce("notsprite:" + c.property,
                     fmt::format("AnimationClip '{}': '{}' does not take sprites (curve skipped)", name(), c.property));
            continue;
        }
        GameObject* target = ResolvePath(root, c.path, c.property);
        if (!target) continue;
        // Finds the first key later than clipTime and steps back one. With keys at 0, 0.1 and 0.2,
        // time 0.15 picks 0.1, and exactly 0.1 picks it as well. Before the first key, the first
        // one is used. The list is not empty here, because SetSpriteCurve removes curves without
        // keys.
        auto after = std::upper_bound(c.keys.begin(), c.keys.end(), clipTime,
                                      [](float t, const SpriteKeyframe& k) { return t < k.time; });
        const SpriteKeyframe& key = after == c.keys.begin() ? c.keys.front() : *(after - 1);
        Sprite* sprite = SpriteReference::Resolve(key.sprite);
        // Only a named sprite that cannot be found is skipped. A key with an empty name passes its
        // null result on to the pose.
        if (!sprite && !key.sprite.empty()) {
            WarnOnce("sprite:" + key.sprite,
                     fmt::format("AnimationClip '{}': sprite '{}' not found (key skipped)", name(), key.sprite));
            continue;
        }
        pose.SetSprite(target, resolved.property, sprite);
    }
}

void AnimationClip::SampleAnimation(GameObject* root, double playbackTime) const {
    if (!root) return;
    AnimationPose pose;
    // Sample only gathers values; the hierarchy changes when the pose is applied on the next step.
    Sample(*root, WrapTime(playbackTime), pose);
    pose.Apply();
}

// Takes raw playback times, not wrapped ones, and collects each event passed with the moment it
// falls on, then calls them in playback order. Equal times mean no time passed and fire nothing.
void AnimationClip::FireEvents(GameObject& root, double fromTime, double toTime, WrapMode mode) const {
    if (mode == WrapMode::Default) mode = wrapMode_;
    if (events_.empty() || fromTime == toTime) return;
    const bool backwards = toTime < fromTime;
    const double lo = std::min(fromTime, toTime), hi = std::max(fromTime, toTime);
    const double l = length();
    struct Due {
        double at;
        const AnimationEvent* event;
    };
    std::vector<Due> due;
    if (!Loops(mode)) {
        for (const AnimationEvent& e : events_) {
            // Events beyond the clip's end are pulled back to it: with length 2, an event at 3
            // fires at 2.
            const double at = std::clamp(static_cast<double>(e.time), 0.0, std::max(l, 0.0));
            // The upper bound is excluded so that consecutive forward steps do not fire a shared
            // boundary twice. An event at the end of a 1-second clip therefore fires in a step
            // from 0.9 to 1.1, but not in one from 0.9 to 1.0.
            if (lo <= at && at < hi) due.push_back({at, &e});
        }
    } else {
        const bool pingPong = mode == WrapMode::PingPong;
        // Starts one pass early because an event at the very end of a pass falls on the start of
        // the next. With length 1 and lo at 2.0, an event at time 1 in pass 1 lands on 2.0 and
        // would be missed if counting began at pass 2.
        double first = std::floor(lo / l) - 1.0;
        const double last = std::floor(hi / l);
        // After a huge jump only the latest passes are kept and older events are dropped, which
        // bounds the work and the number of calls.
        if (last - first > kMaxEventCycles) first = last - kMaxEventCycles;
        for (double k = first; k <= last; k += 1.0) {
            // Odd passes run backwards in ping-pong. fabs makes this hold for passes before zero
            // too, where fmod would give -1.
            const bool reversed = pingPong && std::fmod(std::fabs(k), 2.0) == 1.0;
            for (const AnimationEvent& e : events_) {
                const double local = std::clamp(static_cast<double>(e.time), 0.0, l);
                // With length 1, an event at 0.25 falls at 0.25 in pass 0 and, on the way back in
                // pass 1, at 1 + 0.75 = 1.75.
                const double at = k * l + (reversed ? l - local : local);
                if (lo <= at && at < hi) due.push_back({at, &e});
            }
        }
    }
    // Stable, so events due at the same moment stay in the order they were collected.
    std::stable_sort(due.begin(), due.end(),
                     [&](const Due& a, const Due& b) { return backwards ? a.at > b.at : a.at < b.at; });
    // Copies: a handler may destroy the object (and this clip is an asset that could be unloaded).
    std::vector<AnimationEvent> calls;
    calls.reserve(due.size());
    for (const Due& d : due) calls.push_back(*d.event);
    // Tested before each event, so once a handler destroys the object the remaining events are
    // dropped.
    const Ref<GameObject> alive(&root);
    for (const AnimationEvent& e : calls) {
        if (!alive) return;
        FireEvent(root, e);
    }
}

// Offers the event to each live component that has the method, so several may receive it. The
// argument is chosen per component, because the same name can take different types on different
// components.
void AnimationClip::FireEvent(GameObject& root, const AnimationEvent& event) const {
    bool received = false;
    for (Component* c : root.Components()) {
        if (!c->IsAlive() || !MethodRegistry::Has(c, event.functionName)) continue;
        // Set before the call, so a call that fails is reported as an error each time and not as a
        // missing receiver.
        received = true;
        auto kind = MethodRegistry::ArgumentKind(c, event.functionName);
        CallArgument argument;
        if (kind.ok()) {
            switch (*kind) {
                case CallArgument::Kind::Int: argument = CallArgument(event.intParameter); break;
                case CallArgument::Kind::Float: argument = CallArgument(event.floatParameter); break;
                case CallArgument::Kind::String: argument = CallArgument(event.stringParameter); break;
                case CallArgument::Kind::Bool: argument = CallArgument(event.boolParameter); break;
                // An event has no object field, so a method taking an object gets null.
                case CallArgument::Kind::Object: argument = CallArgument(nullptr); break;
                case CallArgument::Kind::Enum: argument = CallArgument::EnumNumber(event.intParameter); break;
                case CallArgument::Kind::Vector2:  // an event carries no vector: the call says so
                case CallArgument::Kind::None: break;
            }
        }
        if (Status called = MethodRegistry::Call(c, event.functionName, argument); !called.ok())
            Debug::LogError(fmt::format("AnimationClip '{}': event {} at {}s: {}", name(), event.functionName,
                                        event.time, called.error()));
    }
    if (!received)
        WarnOnce("event:" + event.functionName,
                 fmt::format("AnimationClip '{}': event {} at {}s has no receiver on '{}'", name(), event.functionName,
                             event.time, root.name()));
}

}  // namespace engine
