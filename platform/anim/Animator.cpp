/*
 * Runs an AnimatorController's layered state machines and poses a GameObject from the resulting
 * clips. Binding copies the controller's parameter defaults and starting states into parameters_
 * and layers_, which the setters, Play, the cross-fades and Evaluate then share. Each Evaluate
 * syncs with controller edits, advances layer times, fires clip events, tests transitions,
 * notifies behaviours, and only then blends and applies one pose. Anything that could change the
 * outcome calls Wake, and AdvanceAnimation reports whether more frames are needed. Callbacks can
 * destroy the animator or unbind it, so both are checked after callbacks before layers_ is used
 * again.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {

using ParameterType = AnimatorControllerParameterType;

// Gives each parameter type its own bit, so a setter can accept several types at once, as SetBool
// does with Bool and Trigger.
constexpr int Bit(ParameterType type) { return 1 << static_cast<int>(type); }

const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Float: return "Float";
        case ParameterType::Int: return "Int";
        case ParameterType::Bool: return "Bool";
        case ParameterType::Trigger: return "Trigger";
    }
    return "?";
}

}  // namespace

// Time reaches this class through AdvanceAnimation while it is awake in AnimationDriver, so it
// opts out of the ordinary frame calls.
Animator::Animator() { OptOutOfFrameCalls(); }

// Wake hands the driver this raw pointer, so it has to be withdrawn before the object goes away.
Animator::~Animator() {
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

// 32-bit FNV-1a over the bytes of the name. Play, CrossFade and AddBehaviour turn names into ids
// with it, and these are matched against the hashes stored in the controller's states, so both
// sides must agree. The cast can give negative ids: "a" hashes to 3826002220, which becomes
// -468965076.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// ---------------------------------------------------------------- controller binding

AnimatorController* Animator::runtimeAnimatorController() const { return controller_.Get(); }

// Replacing the controller raises no exit callbacks; the old states are simply dropped. When
// inactive, binding waits for OnEnable or for the first call that needs it, such as Play or a
// parameter setter.
void Animator::SetRuntimeAnimatorController(AnimatorController* controller) {
    if (controller_.Get() == controller && bound_) return;
    Unbind();
    controller_ = Ref<AnimatorController>(controller);
    // Behaviours are registered by layer and state hash of the old controller, so they do not
    // carry over and must be added again.
    behaviours_.clear();
    if (isActiveAndEnabled()) {
        Bind();
        Wake();
    }
}

void Animator::Unbind() {
    bound_ = false;
    boundController_ = nullptr;
    layers_.clear();
    parameters_.clear();
}

// Has three outcomes: no controller unbinds, the controller already bound is only synced so that
// running states survive, and a new one starts from its defaults.
void Animator::Bind() {
    AnimatorController* controller = controller_.Get();
    if (!controller) {
        Unbind();
        return;
    }
    if (bound_ && boundController_ == controller) {
        SyncWithController();
        return;
    }
    // The binding is recorded before ResetStates because that raises enter callbacks. A callback
    // that calls Play must find the animator bound, and an edit made by one must differ from
    // boundVersion_ so the next sync notices it.
    bound_ = true;
    boundController_ = controller;
    boundVersion_ = controller->version();
    ResetStates();
}

// Puts all parameters back to their defaults and restarts each layer in its default state, raising
// the enter callbacks but no exits for the states that were running.
void Animator::ResetStates() {
    AnimatorController* controller = controller_.Get();
    if (!controller) return;
    parameters_.assign(controller->parameters().size(), ParameterValue{});
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const auto& p = controller->parameters()[i];
        // A trigger starts unset even if its default says true; otherwise it could fire a
        // transition on the first frame.
        parameters_[i] =
            ParameterValue{p.defaultFloat, p.defaultInt, p.defaultBool && p.type != ParameterType::Trigger};
    }
    layers_.assign(controller->layers().size(), LayerRuntime{});
    const Ref<Animator> self(this);
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const auto& layer = controller->layers()[l];
        layers_[l].weight = l == 0 ? 1.0f : layer.defaultWeight;
        if (layer.states.empty()) continue;
        // A default index outside the list is clamped: with 3 states, 5 becomes 2 and -1 becomes
        // 0. The state is stored before EnterState so callbacks that query the layer already see
        // it.
        layers_[l].current.state = std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
        EnterState(l, layers_[l].current.state);
        // An enter callback may have destroyed this object or unbound the controller, which
        // empties layers_.
        if (!self || !bound_) return;
    }
}

// The controller was edited at run time: keep what still fits, add what is new.
void Animator::SyncWithController() {
    // Does nothing unless the controller's version has moved. Existing parameter values and
    // playing states are kept by index, not by name.
    AnimatorController* controller = controller_.Get();
    if (!controller || controller->version() == boundVersion_) return;
    boundVersion_ = controller->version();
    const auto& params = controller->parameters();
    const std::size_t known = parameters_.size();
    parameters_.resize(params.size());
    for (std::size_t i = known; i < params.size(); ++i)
        parameters_[i] = ParameterValue{params[i].defaultFloat, params[i].defaultInt,
                                        params[i].defaultBool && params[i].type != ParameterType::Trigger};
    const std::size_t knownLayers = layers_.size();
    layers_.resize(controller->layers().size());
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const auto& layer = controller->layers()[l];
        LayerRuntime& rt = layers_[l];
        if (l >= knownLayers) rt.weight = l == 0 ? 1.0f : layer.defaultWeight;
        const int count = static_cast<int>(layer.states.size());
        // A playing state whose index no longer exists is dropped without an exit callback. With 5
        // states cut to 3, a layer in state 4 goes to -1 and is restarted in the default state
        // below.
        if (rt.current.state >= count) rt.current.state = -1;
        if (rt.next.state >= count) {
            rt.next.state = -1;
            rt.inTransition = false;
        }
        if (rt.current.state < 0 && count > 0) {
            rt.current = Playback{std::clamp(layer.defaultState, 0, count - 1), 0.0};
            EnterState(static_cast<int>(l), rt.current.state);
        }
    }
}

// The flag is set even when the driver can't be told yet. Evaluate clears it at its start, so a
// Wake from a callback during the frame is still seen by AdvanceAnimation afterwards.
void Animator::Wake() {
    wakeRequested_ = true;
    if (bound_ && isActiveAndEnabled()) AnimationDriver::Instance().Wake(this);
}

void Animator::OnEnable() {
    // The reset has to come before Bind, which only syncs a controller that is already bound and
    // would leave the old states running.
    if (resetOnEnable_ && bound_) ResetStates();
    resetOnEnable_ = false;
    Bind();
    Wake();
}

void Animator::OnDisable() {
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
    // Unless the state is to be kept, the next enable restarts the default states and also
    // restores the default parameter values.
    resetOnEnable_ = !keepStateOnDisable_;
}

void Animator::OnDestroy() {
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

// Scales time for all layers. Zero freezes them and lets the animator sleep; negative values run
// states backwards. NaN and infinity are refused because they would be added into the state times
// and stay there.
void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed)) {
        Debug::LogWarning(fmt::format("Animator on '{}': speed {} is not a number; ignored", name(), speed));
        return;
    }
    speed_ = speed;
    Wake();
}

void Animator::SetUpdateMode(AnimatorUpdateMode mode) {
    updateMode_ = mode;
    Wake();
}

// Visits the settings only; parameter values, current states and registered behaviours are
// run-time data and are left out.
void Animator::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("controller", controller_);
    visitor.Field("speed", speed_);
    visitor.Field("updateMode", updateMode_);
    visitor.Field("keepAnimatorStateOnDisable", keepStateOnDisable_);
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(std::string_view name) const {
    AnimatorController* controller = controller_.Get();
    const int index = controller ? controller->FindParameter(name) : -1;
    if (index < 0 && warnedParameters_.insert(std::string(name)).second)
        Debug::LogWarning(fmt::format("Animator on '{}': parameter '{}' does not exist",
                                      gameObject() ? gameObject()->name() : "?", name));
    return index;
}

int Animator::ParameterIndex(int hash, std::string_view nameForLog) const {
    AnimatorController* controller = controller_.Get();
    const int index = controller ? controller->FindParameter(hash) : -1;
    if (index < 0) {
        // With only a hash to go on, the label is the number itself, such as "#42", and it also
        // serves as the key for warning once.
        const std::string label = nameForLog.empty() ? fmt::format("#{}", hash) : std::string(nameForLog);
        if (warnedParameters_.insert(label).second)
            Debug::LogWarning(fmt::format("Animator on '{}': parameter {} does not exist",
                                          gameObject() ? gameObject()->name() : "?", label));
    }
    return index;
}

// Common path of the setters. Callers pass the value in the slot for their type and zero or false
// in the others; the parameter's declared type, not the caller, decides which slot is stored.
void Animator::SetParameter(int index, float f, int i, bool b, int expectedTypeMask, std::string_view label) {
    AnimatorController* controller = controller_.Get();
    if (index < 0 || !controller) return;
    // Binding must come before the write, since ResetStates fills parameters_ with the defaults
    // and would erase the new value.
    if (!bound_) Bind();
    // The index comes from the controller as it is now, while parameters_ may still have its size
    // from before an edit, so a newly added parameter gets its slot here.
    if (index >= static_cast<int>(parameters_.size())) SyncWithController();
    if (index >= static_cast<int>(parameters_.size())) return;
    const auto& p = controller->parameters()[index];
    if (!(Bit(p.type) & expectedTypeMask)) {
        // The "type:" prefix keeps this warning apart from the one for a missing parameter of the
        // same name in the shared set.
        if (warnedParameters_.insert("type:" + p.name).second)
            Debug::LogWarning(
                fmt::format("Animator on '{}': {} used on {} parameter '{}'", name(), label, TypeName(p.type), p.name));
        return;
    }
    ParameterValue& v = parameters_[index];
    switch (p.type) {
        case ParameterType::Float: v.floatValue = f; break;
        case ParameterType::Int: v.intValue = i; break;
        case ParameterType::Bool:
        case ParameterType::Trigger: v.boolValue = b; break;
    }
    // A sleeping animator tests no transitions, so without this the new value would go unnoticed
    // until something else woke it.
    Wake();
}

// Numbers count as true when they are not zero. A bad index gives false without a warning, as the
// lookup by name or hash has already logged it.
bool Animator::ParameterTruth(int index) const {
    AnimatorController* controller = controller_.Get();
    if (!controller || index < 0 || index >= static_cast<int>(parameters_.size())) return false;
    const ParameterValue& v = parameters_[index];
    switch (controller->parameters()[index].type) {
        case ParameterType::Float: return v.floatValue != 0.0f;
        case ParameterType::Int: return v.intValue != 0;
        default: return v.boolValue;
    }
}

// Reads a parameter of any type as a number, with true as 1 and false as 0, so that conditions and
// speed parameters need no code per type.
float Animator::ParameterNumber(int index) const {
    AnimatorController* controller = controller_.Get();
    if (!controller || index < 0 || index >= static_cast<int>(parameters_.size())) return 0.0f;
    const ParameterValue& v = parameters_[index];
    switch (controller->parameters()[index].type) {
        case ParameterType::Float: return v.floatValue;
        case ParameterType::Int: return static_cast<float>(v.intValue);
        default: return v.boolValue ? 1.0f : 0.0f;
    }
}

// Triggers are accepted too, so a trigger can be set or cleared through this call as well.
void Animator::SetBool(std::string_view name, bool value) {
    SetParameter(ParameterIndex(name), 0, 0, value, Bit(ParameterType::Bool) | Bit(ParameterType::Trigger), "SetBool");
}
void Animator::SetBool(int id, bool value) {
    SetParameter(ParameterIndex(id, {}), 0, 0, value, Bit(ParameterType::Bool) | Bit(ParameterType::Trigger),
                 "SetBool");
}
bool Animator::GetBool(std::string_view name) const { return ParameterTruth(ParameterIndex(name)); }
bool Animator::GetBool(int id) const { return ParameterTruth(ParameterIndex(id, {})); }

void Animator::SetInteger(std::string_view name, int value) {
    SetParameter(ParameterIndex(name), 0, value, false, Bit(ParameterType::Int), "SetInteger");
}
void Animator::SetInteger(int id, int value) {
    SetParameter(ParameterIndex(id, {}), 0, value, false, Bit(ParameterType::Int), "SetInteger");
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(ParameterNumber(ParameterIndex(name)));
}
int Animator::GetInteger(int id) const { return static_cast<int>(ParameterNumber(ParameterIndex(id, {}))); }

void Animator::SetFloat(std::string_view name, float value) {
    SetParameter(ParameterIndex(name), value, 0, false, Bit(ParameterType::Float), "SetFloat");
}
void Animator::SetFloat(int id, float value) {
    SetParameter(ParameterIndex(id, {}), value, 0, false, Bit(ParameterType::Float), "SetFloat");
}
float Animator::GetFloat(std::string_view name) const { return ParameterNumber(ParameterIndex(name)); }
float Animator::GetFloat(int id) const { return ParameterNumber(ParameterIndex(id, {})); }

// The trigger stays set until a transition that has it among its conditions fires, or until it is
// cleared by hand. If no such transition can pass yet, it waits.
void Animator::SetTrigger(std::string_view name) {
    SetParameter(ParameterIndex(name), 0, 0, true, Bit(ParameterType::Trigger), "SetTrigger");
}
void Animator::SetTrigger(int id) {
    SetParameter(ParameterIndex(id, {}), 0, 0, true, Bit(ParameterType::Trigger), "SetTrigger");
}
void Animator::ResetTrigger(std::string_view name) {
    SetParameter(ParameterIndex(name), 0, 0, false, Bit(ParameterType::Trigger), "ResetTrigger");
}
void Animator::ResetTrigger(int id) {
    SetParameter(ParameterIndex(id, {}), 0, 0, false, Bit(ParameterType::Trigger), "ResetTrigger");
}

int Animator::parameterCount() const {
    AnimatorController* controller = controller_.Get();
    return controller ? static_cast<int>(controller->parameters().size()) : 0;
}

// ---------------------------------------------------------------- state queries

const AnimatorState* Animator::State(int layer, int index) const {
    AnimatorController* controller = controller_.Get();
    if (!controller || layer < 0 || layer >= controller->layerCount()) return nullptr;
    const auto& states = controller->layers()[layer].states;
    return index >= 0 && index < static_cast<int>(states.size()) ? &states[index] : nullptr;
}

// Length in seconds at speed 1. It is never zero, so callers can divide by it.
double Animator::StateLength(int layer, int index) const {
    const AnimatorState* state = State(layer, index);
    AnimationClip* clip = state ? state->clip.Get() : nullptr;
    // A state without a clip (or with an empty one) lasts a second, so exit times still mean something.
    return clip && clip->length() > 0.0f ? clip->length() : 1.0;
}

double Animator::StateSpeed(int layer, int index) const {
    const AnimatorState* state = State(layer, index);
    if (!state) return 0.0;
    double speed = state->speed;
    if (!state->speedParameter.empty()) {
        AnimatorController* controller = controller_.Get();
        const int p = controller ? controller->FindParameter(state->speedParameter) : -1;
        if (p >= 0) speed *= ParameterNumber(p);
    }
    return speed;
}

bool Animator::StateLoops(int layer, int index) const {
    const AnimatorState* state = State(layer, index);
    AnimationClip* clip = state ? state->clip.Get() : nullptr;
    return clip && clip->isLooping();
}

AnimatorStateInfo Animator::MakeInfo(int layer, const Playback& playback) const {
    AnimatorStateInfo info;
    const AnimatorState* state = State(layer, playback.state);
    if (!state) return info;
    const double length = StateLength(layer, playback.state);
    const double speed = StateSpeed(layer, playback.state);
    info.fullPathHash = state->fullPathHash;
    info.nameHash = state->fullPathHash;
    info.shortNameHash = state->nameHash;
    info.tagHash = state->tagHash;
    // The time is not wrapped: 5 seconds into a 2 second loop gives 2.5, the middle of the third
    // pass.
    info.normalizedTime = static_cast<float>(playback.time / length);
    info.speed = state->speed;
    info.speedMultiplier = state->speed != 0.0f ? static_cast<float>(speed / state->speed) : 1.0f;
    // The length reported is the real playing time at the state's speed: a 2 second clip at speed
    // 2, or at -2, reports 1 second. The animator's own speed is not included.
    info.length = static_cast<float>(speed != 0.0 ? length / std::fabs(speed) : length);
    info.loop = StateLoops(layer, playback.state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return MakeInfo(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[layer].inTransition) return {};
    return MakeInfo(layer, layers_[layer].next);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[layer].inTransition) return info;
    const LayerRuntime& rt = layers_[layer];
    info.duration = static_cast<float>(rt.transitionDuration);
    // Capped at 1, since the last frame can overshoot. A transition of no duration reports 1,
    // which also avoids dividing by zero.
    info.normalizedTime =
        rt.transitionDuration > 0 ? static_cast<float>(std::min(1.0, rt.transitionTime / rt.transitionDuration)) : 1.0f;
    info.anyState = rt.transitionFromAnyState;
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerRuntime& rt = layers_[layer];
    const AnimatorState* state = State(layer, rt.current.state);
    if (!state || !state->clip) return {};
    float weight = 1.0f;
    if (rt.inTransition && rt.transitionDuration > 0)
        weight = 1.0f - static_cast<float>(std::min(1.0, rt.transitionTime / rt.transitionDuration));
    return {AnimatorClipInfo{state->clip.Get(), weight}};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[layer].inTransition) return {};
    const LayerRuntime& rt = layers_[layer];
    const AnimatorState* state = State(layer, rt.next.state);
    if (!state || !state->clip) return {};
    const float weight =
        rt.transitionDuration > 0 ? static_cast<float>(std::min(1.0, rt.transitionTime / rt.transitionDuration)) : 1.0f;
    return {AnimatorClipInfo{state->clip.Get(), weight}};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].inTransition;
}

bool Animator::HasState(int layer, int stateId) const {
    AnimatorController* controller = controller_.Get();
    return controller && controller->FindState(layer, stateId) >= 0;
}

// Read from the controller, so it is right even before binding, whereas GetLayerWeight reads
// layers_ and gives 0 until then.
int Animator::layerCount() const {
    AnimatorController* controller = controller_.Get();
    return controller ? controller->layerCount() : 0;
}

std::string Animator::GetLayerName(int layer) const {
    AnimatorController* controller = controller_.Get();
    if (!controller || layer < 0 || layer >= controller->layerCount()) return {};
    return controller->layers()[layer].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    AnimatorController* controller = controller_.Get();
    if (!controller) return -1;
    for (int l = 0; l < controller->layerCount(); ++l)
        if (controller->layers()[l].name == layerName) return l;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
    return layers_[layer].weight;
}

// Needs a bound controller; before that layers_ is empty and the call has no effect.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= static_cast<int>(layers_.size())) return;  // the base layer always weighs 1
    layers_[layer].weight = Mathf::Clamp01(weight);
    Wake();
}

// ---------------------------------------------------------------- playing

int Animator::ResolveLayer(int layer, int stateHash, int& stateIndex, const char* caller) const {
    AnimatorController* controller = controller_.Get();
    stateIndex = -1;
    if (!controller) {
        Debug::LogWarning(fmt::format("Animator.{} on '{}': no controller", caller, name()));
        return -1;
    }
    if (layer < 0) {
        for (int l = 0; l < controller->layerCount(); ++l)
            if ((stateIndex = controller->FindState(l, stateHash)) >= 0) return l;
    } else {
        stateIndex = controller->FindState(layer, stateHash);
        if (stateIndex >= 0) return layer;
    }
    Debug::LogWarning(
        fmt::format("Animator.{} on '{}': state #{} could not be found (layer {})", caller, name(), stateHash, layer));
    return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

// Switches to a state at once, without blending. If the layer is already in that state, only its
// time moves and neither enter nor exit is raised.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (!bound_) Bind();
    int index = -1;
    const int l = ResolveLayer(layer, stateNameHash, index, "Play");
    // The controller may have gained layers since the last sync, so a layer found there need not
    // exist in layers_ yet.
    if (l < 0 || l >= static_cast<int>(layers_.size())) return;
    LayerRuntime& rt = layers_[l];
    const Ref<Animator> self(this);
    // A running transition is abandoned and the layer falls back to its source state. The
    // destination was entered when the transition began, so it gets its exit here, unless it is
    // the state about to be played.
    if (rt.inTransition) {
        const Playback next = rt.next;
        rt.inTransition = false;
        rt.next = Playback{};
        if (next.state != index) ExitState(l, next.state, next.time);
        if (!self) return;
    }
    // Negative infinity means "no time given": a state already playing carries on from where it
    // is, and another one starts at 0. Other values are fractions of the length, so 0.5 in a 2
    // second state starts at 1 second.
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
    const double start = keep ? 0.0 : static_cast<double>(normalizedTime) * StateLength(l, index);
    if (rt.current.state == index) {
        if (!keep) rt.current.time = start;
    } else {
        const Playback old = rt.current;
        // The new state is in place before the callbacks run, so a query from one shows the new
        // state; the old one exits before the new one enters.
        rt.current = Playback{index, start};
        if (old.state >= 0) ExitState(l, old.state, old.time);
        if (!self) return;
        EnterState(l, index);
        if (!self) return;
    }
    Wake();
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    CrossFade(StringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset) {
    if (!bound_) Bind();
    int index = -1;
    const int l = ResolveLayer(layer, stateNameHash, index, "CrossFade");
    if (l < 0 || l >= static_cast<int>(layers_.size())) return;
    // The duration is a fraction of the current state's length and the offset a fraction of the
    // destination's. From a 2 second state, 0.25 fades over 0.5 seconds; a negative duration
    // becomes 0.
    const double duration = std::max(0.0f, normalizedTransitionDuration) * StateLength(l, layers_[l].current.state);
    BeginTransition(l, index, duration, normalizedTimeOffset * StateLength(l, index), false);
    Wake();
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float transitionSeconds, int layer,
                                    float offsetSeconds) {
    CrossFadeInFixedTime(StringToHash(stateName), transitionSeconds, layer, offsetSeconds);
}

// Like CrossFade, but both the duration and the offset are in seconds, so the lengths of the
// states play no part.
void Animator::CrossFadeInFixedTime(int stateNameHash, float transitionSeconds, int layer, float offsetSeconds) {
    if (!bound_) Bind();
    int index = -1;
    const int l = ResolveLayer(layer, stateNameHash, index, "CrossFadeInFixedTime");
    if (l < 0 || l >= static_cast<int>(layers_.size())) return;
    BeginTransition(l, index, std::max(0.0f, transitionSeconds), offsetSeconds, false);
    Wake();
}

// Starts blending from the current state to the destination. The destination is entered now, while
// the source exits in FinishTransition, so both are active during the fade. A duration of 0 still
// goes through a transition, which the next Evaluate completes.
void Animator::BeginTransition(int layer, int destination, double durationSeconds, double offsetSeconds,
                               bool fromAnyState) {
    LayerRuntime& rt = layers_[layer];
    const Ref<Animator> self(this);
    if (rt.inTransition) {
        // A new cross-fade during one: the pending one completes at once, then the new one starts.
        FinishTransition(layer);
        if (!self) return;
    }
    // With no state to fade from, the destination becomes current directly.
    if (rt.current.state < 0) {
        rt.current = Playback{destination, offsetSeconds};
        EnterState(layer, destination);
        return;
    }
    rt.next = Playback{destination, offsetSeconds};
    rt.inTransition = true;
    rt.transitionFromAnyState = fromAnyState;
    rt.transitionTime = 0;
    rt.transitionDuration = durationSeconds;
    EnterState(layer, destination);
}

void Animator::FinishTransition(int layer) {
    LayerRuntime& rt = layers_[layer];
    if (!rt.inTransition) return;
    const Playback old = rt.current;
    // The swap is complete before ExitState runs, so a callback sees the new current state and no
    // transition, and may start another one.
    rt.current = rt.next;
    rt.next = Playback{};
    rt.inTransition = false;
    ExitState(layer, old.state, old.time);
}

// Tells the matching behaviours first and the stateEntered listeners last. The info passed has
// time 0 even when the state starts at an offset.
void Animator::EnterState(int layer, int state) {
    const AnimatorState* s = State(layer, state);
    if (!s) return;
    // Copied now because a callback may edit the controller and leave s pointing at nothing valid.
    const int hash = s->nameHash;
    const Ref<Animator> self(this);
    const AnimatorStateInfo info = MakeInfo(layer, Playback{state, 0.0});
    // Iterates over a copy, since a callback may add or remove behaviours; the shared pointers in
    // it also keep a removed behaviour alive until the loop ends.
    auto behaviours = behaviours_;
    for (const BehaviourEntry& b : behaviours) {
        if (b.layer != layer || (b.stateHash != s->nameHash && b.stateHash != s->fullPathHash)) continue;
        b.behaviour->OnStateEnter(*this, info, layer);
        if (!self) return;
    }
    stateEntered.Invoke(*this, hash);
}

// The time is passed in because the callers have already replaced the layer's playback, so the
// moment at which the state was left is no longer stored there.
void Animator::ExitState(int layer, int state, double time) {
    const AnimatorState* s = State(layer, state);
    if (!s) return;
    const int hash = s->nameHash, fullHash = s->fullPathHash;
    const Ref<Animator> self(this);
    const AnimatorStateInfo info = MakeInfo(layer, Playback{state, time});
    auto behaviours = behaviours_;
    for (const BehaviourEntry& b : behaviours) {
        if (b.layer != layer || (b.stateHash != hash && b.stateHash != fullHash)) continue;
        b.behaviour->OnStateExit(*this, info, layer);
        if (!self) return;
    }
    stateExited.Invoke(*this, hash);
}

void Animator::NotifyUpdate(int layer, const Playback& playback) {
    if (behaviours_.empty()) return;
    const AnimatorState* s = State(layer, playback.state);
    if (!s) return;
    const Ref<Animator> self(this);
    const AnimatorStateInfo info = MakeInfo(layer, playback);
    auto behaviours = behaviours_;
    for (const BehaviourEntry& b : behaviours) {
        if (b.layer != layer || (b.stateHash != s->nameHash && b.stateHash != s->fullPathHash)) continue;
        b.behaviour->OnStateUpdate(*this, info, layer);
        if (!self) return;
    }
}

void Animator::AddBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour, int layer) {
    AddBehaviour(StringToHash(stateName), std::move(behaviour), layer);
}

// The hash may be that of the short name or of the full path, and the layer must match exactly.
// Adding a behaviour for a state that is already playing does not raise its enter call.
void Animator::AddBehaviour(int stateHash, std::shared_ptr<StateMachineBehaviour> behaviour, int layer) {
    if (!behaviour) return;
    behaviours_.push_back(BehaviourEntry{layer, stateHash, std::move(behaviour)});
}

// Removes all registrations of the behaviour, whatever their layer or state.
void Animator::RemoveBehaviour(const StateMachineBehaviour* behaviour) {
    std::erase_if(behaviours_, [&](const BehaviourEntry& b) { return b.behaviour.get() == behaviour; });
}

void Animator::Rebind() {
    // Puts back the values recorded before animation and then forgets them, so the next SamplePose
    // records the object's values afresh.
    defaults_.Apply();
    defaults_.Clear();
    if (!controller_) return;
    if (!bound_) {
        Bind();
    } else {
        ResetStates();
    }
    Wake();
}

// ---------------------------------------------------------------- transitions

bool Animator::TransitionPasses(const AnimatorStateTransition& t, int layer, double previousTime, double time) const {
    if (t.conditions.empty() && !t.hasExitTime) return false;
    if (t.hasExitTime) {
        const int source = layers_[layer].current.state;
        const double length = StateLength(layer, source);
        const double before = previousTime / length, now = time / length;
        if (StateLoops(layer, source) && t.exitTime < 1.0f) {
            // Every pass, at the same point of the loop.
            if (!(std::floor(now - t.exitTime) > std::floor(before - t.exitTime))) return false;
        } else if (now < t.exitTime) {
            return false;
        }
    }
    AnimatorController* controller = controller_.Get();
    for (const AnimatorCondition& c : t.conditions) {
        const int p = controller->FindParameter(c.parameter);
        // A condition on an unknown parameter fails, and the transition with it.
        if (p < 0 || p >= static_cast<int>(parameters_.size())) return false;
        const float value = ParameterNumber(p);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = ParameterTruth(p); break;
            case AnimatorConditionMode::IfNot: holds = !ParameterTruth(p); break;
            case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
            case AnimatorConditionMode::Less: holds = value < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = value == c.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = value != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Any-state transitions come before the state's own, and in each list the first that passes wins,
// so their order is their priority. The result points into the controller.
const AnimatorStateTransition* Animator::FindTransition(int layer, double previousTime, double time,
                                                        bool& fromAnyState) const {
    AnimatorController* controller = controller_.Get();
    const auto& l = controller->layers()[layer];
    const int current = layers_[layer].current.state;
    for (const AnimatorStateTransition& t : l.anyStateTransitions) {
        // Without this, an any-state transition whose condition stays true would keep restarting
        // its own destination.
        if (!t.canTransitionToSelf && t.destinationState == current) continue;
        if (TransitionPasses(t, layer, previousTime, time)) {
            fromAnyState = true;
            return &t;
        }
    }
    const AnimatorState* state = State(layer, current);
    if (!state) return nullptr;
    for (const AnimatorStateTransition& t : state->transitions) {
        if (TransitionPasses(t, layer, previousTime, time)) {
            fromAnyState = false;
            return &t;
        }
    }
    return nullptr;
}

// Clears only the triggers named in the fired transition's conditions; others stay set for later
// transitions.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    AnimatorController* controller = controller_.Get();
    for (const AnimatorCondition& c : t.conditions) {
        const int p = controller->FindParameter(c.parameter);
        if (p >= 0 && p < static_cast<int>(parameters_.size()) &&
            controller->parameters()[p].type == ParameterType::Trigger)
            parameters_[p].boolValue = false;
    }
}

// Decides whether time alone can still change something. Conditions on parameters need no frames
// here, because setting a parameter wakes the animator.
bool Animator::NeedsFrames() const {
    AnimatorController* controller = controller_.Get();
    if (!controller || !bound_ || speed_ == 0.0f) return false;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const LayerRuntime& rt = layers_[l];
        if (rt.inTransition) return true;
        const AnimatorState* state = State(l, rt.current.state);
        // Time stands still in such a state, so the layer gives no reason to go on.
        if (!state || StateSpeed(l, rt.current.state) == 0.0) continue;
        if (StateLoops(l, rt.current.state)) return true;
        const double normalized = rt.current.time / StateLength(l, rt.current.state);
        if (normalized < 1.0) return true;
        // A finished state must keep counting while an exit time past its end is still ahead: with
        // exitTime 1.5, a 2 second state needs frames until 3 seconds.
        for (const auto* list : {&state->transitions, &controller->layers()[l].anyStateTransitions})
            for (const AnimatorStateTransition& t : *list)
                if (t.hasExitTime && normalized < t.exitTime) return true;
    }
    return false;
}

// ---------------------------------------------------------------- the frame

bool Animator::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    if (!controller_ || !isActiveAndEnabled()) return false;
    const Ref<Animator> self(this);
    Evaluate(updateMode_ == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    // A callback may have destroyed this object, so no member may be read after that.
    if (!self) return false;
    return wakeRequested_ || NeedsFrames();
}

// Advances by deltaTime and poses the object. A delta of 0 still tests transitions and applies the
// pose.
void Animator::Evaluate(float deltaTime) {
    AnimatorController* controller = controller_.Get();
    if (!controller || !gameObject()) return;
    if (!bound_ || boundController_ != controller) {
        Unbind();
        Bind();
    }
    SyncWithController();
    // Cleared before any callback runs; clearing it later would lose a Wake made during this
    // frame.
    wakeRequested_ = false;
    const double dt = static_cast<double>(deltaTime) * speed_;
    const Ref<Animator> self(this);
    GameObject& root = *gameObject();
    const Ref<GameObject> rootAlive(&root);

    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        if (l >= static_cast<int>(layers_.size())) break;  // the controller was swapped by a callback
        LayerRuntime* rt = &layers_[l];
        if (rt->current.state < 0) continue;
        // The time before the step is kept for two uses: the range in which clip events fire, and
        // finding the step that crosses an exit time.
        const double previous = rt->current.time;
        rt->current.time += dt * StateSpeed(l, rt->current.state);
        const double previousNext = rt->next.time;
        if (rt->inTransition) {
            rt->next.time += dt * StateSpeed(l, rt->next.state);
            // The fade moves forward even when the speed is negative. It follows the animator's
            // speed but not the speeds of the two states.
            rt->transitionTime += std::fabs(dt);
        }

        if (const AnimatorState* s = State(l, rt->current.state); s && s->clip)
            s->clip->FireEvents(root, previous, rt->current.time);
        if (!self || !rootAlive || !bound_) return;
        // Fetched again after callbacks, since they may have caused layers_ to reallocate, leaving
        // the old pointer dangling.
        rt = &layers_[l];
        if (rt->inTransition)
            if (const AnimatorState* s = State(l, rt->next.state); s && s->clip)
                s->clip->FireEvents(root, previousNext, rt->next.time);
        if (!self || !rootAlive || !bound_) return;
        rt = &layers_[l];

        // Conditions are not tested while a transition runs, so it can be cut short by Play or a
        // cross-fade call but not by another transition of the controller.
        if (!rt->inTransition) {
            bool fromAnyState = false;
            if (const AnimatorStateTransition* t = FindTransition(l, previous, rt->current.time, fromAnyState)) {
                const AnimatorStateTransition fired = *t;  // a callback may edit the controller
                // Done before BeginTransition, whose enter callbacks may set the same trigger
                // again; clearing it afterwards would lose that.
                ConsumeTriggers(fired);
                const double sourceLength = StateLength(l, rt->current.state);
                // Without hasFixedDuration the duration is a fraction of the source state's
                // length: 0.25 of a 2 second state is 0.5 seconds.
                const double duration = fired.hasFixedDuration ? fired.duration : fired.duration * sourceLength;
                BeginTransition(l, fired.destinationState, duration,
                                fired.offset * StateLength(l, fired.destinationState), fromAnyState);
                if (!self || !bound_) return;
                rt = &layers_[l];
            }
        }

        NotifyUpdate(l, rt->current);
        if (!self || !bound_) return;
        rt = &layers_[l];
        if (rt->inTransition) {
            NotifyUpdate(l, rt->next);
            if (!self || !bound_) return;
            rt = &layers_[l];
        }
        // Comes after the updates, so the source state gets a last one before its exit. A
        // transition begun in this frame has a time of 0, so one of no duration finishes right
        // here and a longer one starts counting in the next frame.
        if (rt->inTransition && rt->transitionTime >= rt->transitionDuration) {
            FinishTransition(l);
            if (!self || !bound_) return;
        }
    }
    if (!rootAlive) return;
    // Sampled after all layers have advanced, so the pose shows the states as the callbacks and
    // transitions left them.
    SamplePose();
}

// Builds one pose in memory from the bottom layer up and writes it to the object once, at the end,
// so no partly blended values are applied.
void Animator::SamplePose() {
    GameObject& root = *gameObject();
    AnimationPose result;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const LayerRuntime& rt = layers_[l];
        const AnimatorState* current = State(l, rt.current.state);
        if (!current) continue;
        AnimationPose layerPose;
        if (AnimationClip* clip = current->clip.Get()) clip->Sample(root, clip->WrapTime(rt.current.time), layerPose);
        // Must happen before result.Apply writes to the object; afterwards the original values of
        // newly animated properties would be gone, and both blending and Rebind need them.
        defaults_.CaptureMissing(layerPose);
        if (rt.inTransition) {
            AnimationPose nextPose;
            if (const AnimatorState* next = State(l, rt.next.state))
                if (AnimationClip* clip = next->clip.Get()) clip->Sample(root, clip->WrapTime(rt.next.time), nextPose);
            defaults_.CaptureMissing(nextPose);
            // The share of the destination state: 0.1 seconds into a 0.4 second transition gives
            // 0.25.
            const double weight =
                rt.transitionDuration > 0 ? std::min(1.0, rt.transitionTime / rt.transitionDuration) : 1.0;
            // A property that only one of the two states animates is blended with its recorded
            // default, so it fades in or out and does not jump.
            layerPose.BlendWith(nextPose, static_cast<float>(weight), defaults_, AnimationPose::Missing::FromDefaults);
        }
        // The base layer is taken whole. A higher layer at full weight is too when nothing lies
        // below it; at less than full weight it goes on to be blended.
        if (l == 0 || result.empty()) {
            if (l == 0 || rt.weight >= 1.0f) {
                result = std::move(layerPose);
                continue;
            }
        }
        // Here a property the layer does not animate keeps the value from the layers below, so a
        // layer for a few parts leaves the rest alone.
        result.BlendWith(layerPose, l == 0 ? 1.0f : rt.weight, defaults_, AnimationPose::Missing::KeepBase);
    }
    result.Apply();
}

}  // namespace engine
