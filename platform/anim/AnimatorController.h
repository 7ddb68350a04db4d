#pragma once
// AnimatorController: the state machine an Animator runs — parameters, layers of states (each playing a
// clip), and transitions between them. An asset (an Object), loaded from "<name>.controller.json" through
// Resources or built in code. Shared: the per-object state lives in the Animator.
//
// File format:
//   { "parameters": [ {"name": "Go", "type": "Trigger"}, {"name": "Open", "type": "Bool", "default": true},
//                     {"name": "Speed", "type": "Float", "default": 1}, {"name": "Count", "type": "Int"} ],
//     "layers": [ {
//        "name": "Base Layer", "weight": 1, "defaultState": "Idle",    default: the first state
//        "states": [ { "name": "Idle", "clip": "Anim/HeroIdle",         a Resources path ("@" optional) or
//                      "speed": 1, "speedParameter": "Speed",           an inline clip document
//                      "tag": "Calm",
//                      "transitions": [ {                                from this state
//                          "to": "Walk",
//                          "conditions": [ {"parameter": "Go", "mode": "If"},
//                                          {"parameter": "Speed", "mode": "Greater", "threshold": 0.1} ],
//                          "hasExitTime": false, "exitTime": 1,       exitTime: normalised state time
//                          "duration": 0.25, "fixedDuration": true,   seconds, or a fraction of the
//                                                                     source state's length when false
//                          "offset": 0 } ] } ],                        normalised start time in "to"
//        "anyStateTransitions": [ { "to": "Hit", "conditions": [...], "canTransitionToSelf": false } ],
//        "transitions": [ { "from": "Idle" or "Any State", "to": ..., ... } ] } ] }   the same, listed apart
//   Condition modes: If, IfNot (bools and triggers), Greater, Less (floats and ints), Equals, NotEqual (ints).
//   Defaults: hasExitTime false, exitTime 1, duration 0, fixedDuration true, offset 0,
//   canTransitionToSelf true. A transition with neither conditions nor an exit time never fires (logged).
//   Bad entries (unknown state or parameter) are logged and skipped; only a malformed document fails.
// - Hashes are Animator::StringToHash of the state's name (shortNameHash) and of "<layer>.<state>"
//   (fullPathHash); parameters are found by name or by the hash of their name.
// - AddState/AddTransition return references valid until the next Add on the same layer.
// - NOTE: clips, controllers and rigs in one folder need distinct base names: Resources tries the
//   registered extensions in turn and takes the first file it finds ("Hero.anim.json" before
//   "Hero.controller.json").
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/store/Result.h"

namespace engine {

class AnimationClip;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
template <>
struct EnumNames<AnimatorControllerParameterType> {
    static constexpr std::string_view names[] = {"Float", "Int", "Bool", "Trigger"};
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::string_view names[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
};

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destinationState = -1;  // index in the layer's states
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool hasFixedDuration = true;
    float offset = 0.0f;
    bool canTransitionToSelf = true;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter) {
        conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;
    std::string tag;
    int tagHash = 0;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter multiplying speed; empty for none
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController : public Object {
public:
    AnimatorController();
    explicit AnimatorController(std::string name);
    ~AnimatorController() override;

    static Result<std::unique_ptr<AnimatorController>> FromFile(const std::filesystem::path& file);
    // The text of such a file (a content bundle's entry); the document's "name" wins over `name`.
    static Result<std::unique_ptr<AnimatorController>> FromText(std::string_view text, std::string name);
    static Result<std::unique_ptr<AnimatorController>> FromJson(const nlohmann::json& document, std::string name);

    // ---- building ----
    // Returns the parameter's index; an existing name is replaced.
    int AddParameter(std::string name, AnimatorControllerParameterType type);
    int AddParameter(AnimatorControllerParameter parameter);
    // Returns the new layer's index. A controller always has at least one layer ("Base Layer").
    int AddLayer(std::string name);
    AnimatorState& AddState(std::string name, AnimationClip* clip, int layer = 0);
    // from "" / "Any State" / "AnyState" adds an any-state transition. nullptr (logged) for unknown states.
    AnimatorStateTransition* AddTransition(std::string_view from, std::string_view to, int layer = 0);
    AnimatorStateTransition* AddAnyStateTransition(std::string_view to, int layer = 0);
    bool SetDefaultState(std::string_view stateName, int layer = 0);
    // Keeps an inline clip alive with the controller; returns it.
    AnimationClip* AdoptClip(std::unique_ptr<AnimationClip> clip);

    // ---- queries ----
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    int FindParameter(std::string_view name) const;
    int FindParameter(int nameHash) const;
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    // By short name hash or full path hash; -1 when the layer has no such state.
    int FindState(int layer, int hash) const;
    int FindState(int layer, std::string_view name) const;
    // Every distinct clip the states play, in state order.
    std::vector<AnimationClip*> animationClips() const;
    // Bumped by every change, so animators know to refresh what they derived from it.
    std::uint64_t version() const { return version_; }

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    std::vector<std::unique_ptr<AnimationClip>> ownedClips_;
    std::uint64_t version_ = 1;
};

// Scene code names the controller type of an Animator this way.
using RuntimeAnimatorController = AnimatorController;

}  // namespace engine
