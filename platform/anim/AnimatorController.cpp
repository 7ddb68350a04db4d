/*
 * Builds the state machine data that an Animator plays, either from JSON or through direct calls,
 * and answers lookups on it. FromFile and FromText parse their input and hand the document to
 * FromJson, which fills a new controller through the same Add methods that code can call. The
 * order of building matters: parameters come before the transitions whose conditions name them,
 * and a layer's states before its transitions and default state, because names are looked up at
 * once. Transitions and default states are stored as indices into the layer's states, so existing
 * states must keep their positions. Adding parameters, layers, states or transitions raises
 * version_.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/anim/AnimJson.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/serial/Resources.h"

namespace engine {

namespace {

using json = nlohmann::json;

// An empty name counts as any state too, so a transition entry without a source applies to the
// whole layer. A state that is itself called "Any State" can't be used as a source.
bool IsAnyState(std::string_view name) { return name.empty() || name == "Any State" || name == "AnyState"; }

// The three hashes are copies derived from the names and must be recomputed when a name or tag
// changes. State "Idle" on "Base Layer" gets nameHash from "Idle" and fullPathHash from "Base
// Layer.Idle".
void Rehash(AnimatorState& state, const std::string& layerName) {
    state.nameHash = Animator::StringToHash(state.name);
    state.fullPathHash = Animator::StringToHash(layerName + "." + state.name);
    state.tagHash = Animator::StringToHash(state.tag);
}

// Reads one transition's settings (not its destination) into out; false on a malformed entry.
bool ReadTransition(const json& entry, const AnimatorController& controller, const std::string& where,
                    AnimatorStateTransition& out) {
    out.hasExitTime = AnimJson::Boolean(entry, "hasExitTime", false);
    out.exitTime = AnimJson::Number(entry, "exitTime", 1.0f);
    // Negative durations become 0, so -0.5 is stored as 0. The exit time and offset are taken as
    // given.
    out.duration = std::max(0.0f, AnimJson::Number(entry, "duration", 0.0f));
    out.hasFixedDuration = AnimJson::Boolean(entry, "fixedDuration", true);
    out.offset = AnimJson::Number(entry, "offset", 0.0f);
    out.canTransitionToSelf = AnimJson::Boolean(entry, "canTransitionToSelf", true);
    if (const json* conditions = AnimJson::Member(entry, "conditions")) {
        if (!conditions->is_array()) {
            Debug::LogWarning(
                fmt::format("AnimatorController '{}': {}: \"conditions\" must be a list; transition skipped",
                            controller.name(), where));
            // out may be half filled by now; the caller drops it whenever this returns false.
            return false;
        }
        for (const json& c : *conditions) {
            AnimatorCondition condition;
            condition.parameter = AnimJson::String(c, "parameter");
            const json* mode = AnimJson::Member(c, "mode");
            // The position in this list is cast to AnimatorConditionMode below, so both must keep
            // the same order. A condition without a mode counts as "If" (0), while an unknown mode
            // gives a negative index and rejects the transition.
            const int index =
                mode ? AnimJson::EnumIndex(*mode, {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"}) : 0;
            if (condition.parameter.empty() || index < 0) {
                Debug::LogWarning(
                    fmt::format("AnimatorController '{}': {}: condition {} is malformed; transition skipped",
                                controller.name(), where, c.dump()));
                return false;
            }
            // One unknown parameter drops the whole transition, not just the condition. Keeping
            // the rest would make it fire more easily than its author asked for.
            if (controller.FindParameter(condition.parameter) < 0) {
                Debug::LogWarning(fmt::format("AnimatorController '{}': {}: unknown parameter '{}'; transition skipped",
                                              controller.name(), where, condition.parameter));
                return false;
            }
            condition.mode = static_cast<AnimatorConditionMode>(index);
            condition.threshold = AnimJson::Number(c, "threshold", 0.0f);
            out.conditions.push_back(std::move(condition));
        }
    }
    // Only a warning: the transition still counts as well formed and is added.
    if (out.conditions.empty() && !out.hasExitTime) {
        Debug::LogWarning(
            fmt::format("AnimatorController '{}': {} has neither conditions nor an exit time; it never fires",
                        controller.name(), where));
    }
    return true;
}

// Reads the settings before adding anything, so a malformed entry leaves the controller unchanged.
// AddTransition then resolves the names, and the settings are moved into the entry it made.
void AddTransitionFromJson(AnimatorController& controller, int layer, std::string_view from, const json& entry) {
    const std::string to = AnimJson::String(entry, "to");
    const std::string where =
        fmt::format("transition {} -> {}", IsAnyState(from) ? "Any State" : std::string(from), to);
    AnimatorStateTransition settings;
    if (!ReadTransition(entry, controller, where, settings)) return;
    AnimatorStateTransition* added = controller.AddTransition(from, to, layer);
    if (!added) return;  // logged
    // The assignment below replaces the whole entry, so the destination that AddTransition
    // resolved has to be carried over first.
    settings.destinationState = added->destinationState;
    *added = std::move(settings);
}

}  // namespace

AnimatorController::AnimatorController() : AnimatorController("AnimatorController") {}

// The base layer exists from the start. FromJson writes the first listed layer into it, and
// AddState falls back to it, so layers_ must never be empty.
AnimatorController::AnimatorController(std::string name) : Object(std::move(name)) {
    layers_.push_back(AnimatorControllerLayer{"Base Layer", 1.0f, 0, {}, {}});
}

// Destroying the clips in ownedClips_ needs AnimationClip to be a complete type, which it is here.
AnimatorController::~AnimatorController() = default;

Result<std::unique_ptr<AnimatorController>> AnimatorController::FromFile(const std::filesystem::path& file) {
    auto document = AnimJson::ParseFile(file);
    if (!document.ok()) return Error(document.error());
    std::string name = file.filename().string();
    // Cuts at the first dot, not the last: "Hero.controller.json" gives "Hero". A "name" in the
    // document takes precedence.
    if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    return FromJson(*document, AnimJson::String(*document, "name", name));
}

// The name passed in is only the fallback for a document without a "name".
Result<std::unique_ptr<AnimatorController>> AnimatorController::FromText(std::string_view text, std::string name) {
    auto document = AnimJson::ParseText(text);
    if (!document.ok()) return Error(document.error());
    return FromJson(*document, AnimJson::String(*document, "name", name));
}

// A wrong overall shape, such as "layers" not being a list, fails the load and discards what was
// built so far. A bad single parameter, state or transition is mostly skipped with a warning, so
// the rest still loads.
Result<std::unique_ptr<AnimatorController>> AnimatorController::FromJson(const json& document, std::string name) {
    if (!document.is_object()) return Error("an animator controller must be a JSON object");
    auto controller = std::make_unique<AnimatorController>(std::move(name));
    AnimatorController& c = *controller;

    if (const json* parameters = AnimJson::Member(document, "parameters")) {
        if (!parameters->is_array()) return Error("\"parameters\" must be a list");
        for (const json& p : *parameters) {
            AnimatorControllerParameter parameter;
            parameter.name = AnimJson::String(p, "name");
            const json* type = AnimJson::Member(p, "type");
            // The list order must match AnimatorControllerParameterType, as the index is cast to
            // it. Unlike a condition's mode, a missing type has no default and the parameter is
            // skipped.
            const int index = type ? AnimJson::EnumIndex(*type, {"Float", "Int", "Bool", "Trigger"}) : -1;
            if (parameter.name.empty() || index < 0) {
                Debug::LogWarning(
                    fmt::format("AnimatorController '{}': parameter {} needs a name and a type "
                                "(Float, Int, Bool or Trigger); skipped",
                                c.name(), p.dump()));
                continue;
            }
            parameter.type = static_cast<AnimatorControllerParameterType>(index);
            if (const json* d = AnimJson::Member(p, "default")) {
                if (d->is_boolean()) parameter.defaultBool = d->get<bool>();
                // A number sets both numeric defaults whatever the parameter's type: 2.7 gives 2.7
                // as float and 2 as int, cut toward zero. It doesn't touch defaultBool.
                if (d->is_number()) {
                    parameter.defaultFloat = d->get<float>();
                    parameter.defaultInt = d->is_number_integer() ? d->get<int>() : static_cast<int>(d->get<double>());
                }
            }
            c.AddParameter(std::move(parameter));
        }
    }

    const json* layers = AnimJson::Member(document, "layers");
    if (layers && !layers->is_array()) return Error("\"layers\" must be a list");
    int layerIndex = -1;
    // The conditional expression yields a temporary that the loop keeps alive to its end, so
    // pointers into l, such as states, stay valid throughout the body.
    for (const json& l : layers ? *layers : json::array()) {
        ++layerIndex;
        if (!l.is_object()) return Error(fmt::format("layer {} is not an object", layerIndex));
        const std::string layerName =
            AnimJson::String(l, "name", layerIndex == 0 ? "Base Layer" : fmt::format("Layer {}", layerIndex));
        // The first listed layer takes over the base layer made by the constructor instead of
        // adding one, which keeps layerIndex equal to the index in layers_. The name is set before
        // any state is added because full path hashes include it.
        if (layerIndex == 0) {
            c.layers_[0].name = layerName;
        } else {
            c.AddLayer(layerName);
        }
        // The base layer has weight 1 whatever the document says.
        c.layers_[layerIndex].defaultWeight = layerIndex == 0 ? 1.0f : AnimJson::Number(l, "weight", 1.0f);

        const json* states = AnimJson::Member(l, "states");
        if (states && !states->is_array())
            return Error(fmt::format("layer '{}': \"states\" must be a list", layerName));
        for (const json& s : states ? *states : json::array()) {
            const std::string stateName = AnimJson::String(s, "name");
            if (stateName.empty()) {
                Debug::LogWarning(fmt::format("AnimatorController '{}': a state of layer '{}' has no name; skipped",
                                              c.name(), layerName));
                continue;
            }
            // FindState also accepts full paths, so a state named "Base Layer.Idle" is refused as
            // well once that layer has "Idle".
            if (c.FindState(layerIndex, stateName) >= 0) {
                Debug::LogWarning(
                    fmt::format("AnimatorController '{}': layer '{}' has two states named '{}'; the second is skipped",
                                c.name(), layerName, stateName));
                continue;
            }
            AnimationClip* clip = nullptr;
            if (const json* v = AnimJson::Member(s, "clip")) {
                if (v->is_string()) {
                    std::string path = v->get<std::string>();
                    // "@clips/run" and "clips/run" load the same path.
                    if (!path.empty() && path.front() == '@') path.erase(path.begin());
                    clip = Resources::Load<AnimationClip>(path);
                    // The second load, of any type, tells a wrong type from a failed load; only
                    // the wrong type is reported here. In both cases the state is kept without a
                    // clip.
                    if (!clip && Resources::LoadObject(path))
                        Debug::LogWarning(
                            fmt::format("AnimatorController '{}': '{}' is not an animation clip (state '{}')", c.name(),
                                        path, stateName));
                } else if (v->is_object()) {
                    auto inlineClip = AnimationClip::FromJson(*v, stateName);
                    if (!inlineClip.ok()) {
                        Debug::LogWarning(fmt::format("AnimatorController '{}': state '{}': {}", c.name(), stateName,
                                                      inlineClip.error()));
                    } else {
                        // The controller has to own an inline clip, since nothing else holds it
                        // and the state only refers to it.
                        clip = c.AdoptClip(std::move(*inlineClip));
                    }
                } else if (!v->is_null()) {
                    Debug::LogWarning(fmt::format(
                        "AnimatorController '{}': state '{}': \"clip\" must be a path or a clip", c.name(), stateName));
                }
            }
            AnimatorState& state = c.AddState(stateName, clip, layerIndex);
            state.speed = AnimJson::Number(s, "speed", 1.0f);
            state.speedParameter = AnimJson::String(s, "speedParameter");
            state.tag = AnimJson::String(s, "tag");
            // AddState hashed the state before its tag was set, so tagHash has to be computed
            // again.
            Rehash(state, layerName);
        }
        // Without a valid name here, defaultState stays 0, the first state added.
        if (const json* d = AnimJson::Member(l, "defaultState")) {
            if (!d->is_string() || !c.SetDefaultState(d->get<std::string>(), layerIndex))
                Debug::LogWarning(
                    fmt::format("AnimatorController '{}': layer '{}' has no default state {}; using the first",
                                c.name(), layerName, d->dump()));
        }
        // Transitions once every state exists.
        for (const json& s : states ? *states : json::array()) {
            const json* transitions = AnimJson::Member(s, "transitions");
            // A "transitions" value that isn't a list is ignored silently, whereas a bad "states"
            // value fails the load.
            if (!transitions || !transitions->is_array()) continue;
            const std::string from = AnimJson::String(s, "name");
            if (from.empty()) continue;
            for (const json& t : *transitions) AddTransitionFromJson(c, layerIndex, from, t);
        }
        if (const json* any = AnimJson::Member(l, "anyStateTransitions"); any && any->is_array())
            for (const json& t : *any) AddTransitionFromJson(c, layerIndex, "Any State", t);
        // Entries without "from" become any-state transitions. These are appended after those
        // listed under the states and in "anyStateTransitions", and since the animator takes the
        // first transition that passes, the earlier ones win.
        if (const json* listed = AnimJson::Member(l, "transitions"); listed && listed->is_array())
            for (const json& t : *listed) AddTransitionFromJson(c, layerIndex, AnimJson::String(t, "from"), t);
    }
    return controller;
}

int AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter parameter;
    parameter.name = std::move(name);
    parameter.type = type;
    return AddParameter(std::move(parameter));
}

// A parameter whose name already exists is replaced in place, so its index stays the same and the
// others don't shift. The hash is always computed here, overriding what the caller set.
int AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    parameter.nameHash = Animator::StringToHash(parameter.name);
    ++version_;
    const int existing = FindParameter(parameter.name);
    if (existing >= 0) {
        parameters_[existing] = std::move(parameter);
        return existing;
    }
    parameters_.push_back(std::move(parameter));
    return static_cast<int>(parameters_.size()) - 1;
}

// The new layer has weight 1 and default state 0, so the first state added to it becomes its
// default. Duplicate layer names aren't checked.
int AnimatorController::AddLayer(std::string name) {
    ++version_;
    layers_.push_back(AnimatorControllerLayer{std::move(name), 1.0f, 0, {}, {}});
    return static_cast<int>(layers_.size()) - 1;
}

// Doesn't check for duplicate names; lookups by name find the first. Changing the name or tag
// through the returned reference updates neither the hashes nor version_.
AnimatorState& AnimatorController::AddState(std::string name, AnimationClip* clip, int layer) {
    ++version_;
    if (layer < 0 || layer >= layerCount()) {
        Debug::LogError(fmt::format("AnimatorController '{}': no layer {}; state '{}' added to the base layer",
                                    this->name(), layer, name));
        // The method must return a reference to a real state, so a bad layer falls back to the
        // base layer instead of failing.
        layer = 0;
    }
    AnimatorControllerLayer& l = layers_[layer];
    AnimatorState& state = l.states.emplace_back();
    state.name = std::move(name);
    state.clip = Ref<AnimationClip>(clip);
    Rehash(state, l.name);
    return state;
}

// Returns null, with a log entry, if the layer or either state is unknown. Otherwise the caller
// fills in conditions and timing through the pointer, which is good only until the next transition
// is added to the same list, as the vector may reallocate.
AnimatorStateTransition* AnimatorController::AddTransition(std::string_view from, std::string_view to, int layer) {
    if (layer < 0 || layer >= layerCount()) {
        Debug::LogError(fmt::format("AnimatorController '{}': no layer {} for a transition", name(), layer));
        return nullptr;
    }
    const int destination = FindState(layer, to);
    if (destination < 0) {
        Debug::LogWarning(fmt::format("AnimatorController '{}': transition to unknown state '{}' skipped", name(), to));
        return nullptr;
    }
    AnimatorControllerLayer& l = layers_[layer];
    std::vector<AnimatorStateTransition>* list = &l.anyStateTransitions;
    if (!IsAnyState(from)) {
        const int source = FindState(layer, from);
        if (source < 0) {
            Debug::LogWarning(
                fmt::format("AnimatorController '{}': transition from unknown state '{}' skipped", name(), from));
            return nullptr;
        }
        list = &l.states[source].transitions;
    }
    // Raised only after all checks, so a rejected transition doesn't count as a change.
    ++version_;
    AnimatorStateTransition& t = list->emplace_back();
    t.destinationState = destination;
    return &t;
}

AnimatorStateTransition* AnimatorController::AddAnyStateTransition(std::string_view to, int layer) {
    return AddTransition("Any State", to, layer);
}

// Accepts a short name or a full path. On failure the previous default stays.
bool AnimatorController::SetDefaultState(std::string_view stateName, int layer) {
    if (layer < 0 || layer >= layerCount()) return false;
    const int index = FindState(layer, stateName);
    if (index < 0) return false;
    ++version_;
    layers_[layer].defaultState = index;
    return true;
}

// The returned pointer stays valid as more clips are adopted, because the vector moves the owning
// pointers and not the clips. version_ isn't raised, since no state changes until the clip is
// assigned to one.
AnimationClip* AnimatorController::AdoptClip(std::unique_ptr<AnimationClip> clip) {
    if (!clip) return nullptr;
    ownedClips_.push_back(std::move(clip));
    return ownedClips_.back().get();
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// If two names share a hash, the parameter added first is returned.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Matches the hash of either the short name or the full path, but not of the tag.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= layerCount()) return -1;
    const auto& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// Exact names are tried across the whole layer before the hash, so a state really named that way
// wins over one that matches only by path.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= layerCount()) return -1;
    const auto& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    // "Base Layer.Idle"
    return FindState(layer, Animator::StringToHash(name));
}

// Lists each clip once, in order of first use by a state. States without a clip are passed over,
// and an adopted clip that no state uses isn't included.
std::vector<AnimationClip*> AnimatorController::animationClips() const {
    std::vector<AnimationClip*> clips;
    for (const auto& layer : layers_)
        for (const auto& state : layer.states)
            if (AnimationClip* clip = state.clip.Get())
                if (std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
    return clips;
}

}  // namespace engine
