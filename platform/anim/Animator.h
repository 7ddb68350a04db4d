#pragma once
// Animator: plays an AnimatorController on its game object — states play clips on the object's hierarchy,
// parameters drive transitions, transitions cross-fade.
//
// Frame drive: the animator is advanced by AnimationDriver after the components' Updates, by
// Time::deltaTime (unscaledDeltaTime with updateMode UnscaledTime) times speed. It needs frames only while
// something moves: a transition, a looping state, a state short of its end or of a pending exit time. A
// non-looping state that has played out with nothing pending falls asleep (and its normalizedTime stops
// growing) until a parameter change, Play or CrossFade wakes it. Disabled or inactive animators sleep.
//
// What a caller must know:
// - Play/CrossFade take effect at once in the bookkeeping (GetCurrentAnimatorStateInfo reports the new
//   state); the pose follows in the next advance. layer -1 means the first layer that has the state.
//   Play's normalizedTime -infinity keeps the time of a state already playing, else starts at 0.
// - CrossFade's duration and offset are fractions of the current state's and the target state's lengths;
//   CrossFadeInFixedTime takes seconds. A cross-fade blends every property linearly from the old state's
//   values to the new one's; a property only one side animates blends with its rest value (captured the
//   first time the animator touched it). Discrete properties and sprites switch halfway.
// - Transitions are checked after time advances, any-state transitions first, then the current state's in
//   order; the first whose exit time has come (if it has one) and whose conditions all hold fires, and the
//   triggers it tested are consumed. Transitions are not checked during a transition (no interruptions).
// - stateEntered is raised when a state starts playing (Play, or a transition starts), stateExited when
//   one stops (the end of the transition out of it, or Play of another); both carry the short name hash.
// - Parameters unknown to the controller log one warning per name and read as false / 0.
// - Animation events of the clips fire on this object's components (see AnimationClip), for both states
//   during a transition.
// - Disabling the animator (or its object) keeps the pose; enabling it again restarts from the default
//   states with default parameters unless keepAnimatorStateOnDisable.
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationPose.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/FrameAnimated.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace engine {

class AnimationClip;
class AnimatorController;
class StateMachineBehaviour;
struct AnimatorState;
struct AnimatorStateTransition;
struct AnimatorControllerParameter;

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };
template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::string_view names[] = {"Normal", "AnimatePhysics", "UnscaledTime"};
};

class Animator : public Behaviour, public FrameAnimated {
public:
    Animator();
    ~Animator() override;

    // A stable 32-bit hash (FNV-1a) of a state, tag or parameter name.
    static int StringToHash(std::string_view name);

    AnimatorController* runtimeAnimatorController() const;
    // Swaps the controller at run time: the new one starts from its default states and parameters.
    void SetRuntimeAnimatorController(AnimatorController* controller);

    float speed() const { return speed_; }
    void SetSpeed(float speed);
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode);
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }
    // Has a controller and has set up its states.
    bool isInitialized() const { return bound_; }

    // ---- parameters ----
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    int parameterCount() const;

    // ---- states ----
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float transitionSeconds, int layer = -1,
                              float offsetSeconds = 0.0f);
    void CrossFadeInFixedTime(int stateNameHash, float transitionSeconds, int layer = -1, float offsetSeconds = 0.0f);

    // The state playing (the source while a transition runs); all zeros for a bad layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being blended in; all zeros outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateId) const;

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Writes back the rest values of everything animated and restarts the default states with default
    // parameters.
    void Rebind();
    // Advances by deltaTime seconds now (as the driver does once a frame), e.g. to pose a freshly made
    // object at once.
    void Evaluate(float deltaTime);

    // State callbacks for the state named (or hashed) on a layer; kept until removed or the controller
    // is swapped.
    void AddBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour, int layer = 0);
    void AddBehaviour(int stateHash, std::shared_ptr<StateMachineBehaviour> behaviour, int layer = 0);
    void RemoveBehaviour(const StateMachineBehaviour* behaviour);

    // (animator, shortNameHash of the state)
    Event<Animator&, int> stateEntered;
    Event<Animator&, int> stateExited;

    bool AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;
    bool UsesUnscaledTime() const override { return updateMode_ == AnimatorUpdateMode::UnscaledTime; }

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Playback {
        int state = -1;
        double time = 0;  // seconds into the state, speeds applied
    };
    struct LayerRuntime {
        Playback current;
        Playback next;
        bool inTransition = false;
        bool transitionFromAnyState = false;
        double transitionTime = 0;
        double transitionDuration = 0;
        float weight = 1;
    };
    struct ParameterValue {
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;
    };
    struct BehaviourEntry {
        int layer;
        int stateHash;
        std::shared_ptr<StateMachineBehaviour> behaviour;
    };

    void Bind();
    void Unbind();
    void ResetStates();
    void SyncWithController();
    void Wake();
    bool NeedsFrames() const;

    int ParameterIndex(std::string_view name) const;
    int ParameterIndex(int hash, std::string_view nameForLog) const;
    void SetParameter(int index, float f, int i, bool b, int expectedTypeMask, std::string_view label);
    bool ParameterTruth(int index) const;
    float ParameterNumber(int index) const;

    const AnimatorState* State(int layer, int index) const;
    double StateLength(int layer, int index) const;
    double StateSpeed(int layer, int index) const;
    bool StateLoops(int layer, int index) const;
    AnimatorStateInfo MakeInfo(int layer, const Playback& playback) const;
    int ResolveLayer(int layer, int stateHash, int& stateIndex, const char* caller) const;

    const AnimatorStateTransition* FindTransition(int layer, double previousTime, double time,
                                                  bool& fromAnyState) const;
    bool TransitionPasses(const AnimatorStateTransition& t, int layer, double previousTime, double time) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    void BeginTransition(int layer, int destination, double durationSeconds, double offsetSeconds, bool fromAnyState);
    void FinishTransition(int layer);
    void EnterState(int layer, int state);
    void ExitState(int layer, int state, double time);
    void NotifyUpdate(int layer, const Playback& playback);
    void SamplePose();

    Ref<AnimatorController> controller_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;

    bool bound_ = false;
    bool resetOnEnable_ = false;
    bool wakeRequested_ = false;
    std::uint64_t boundVersion_ = 0;
    const AnimatorController* boundController_ = nullptr;
    std::vector<LayerRuntime> layers_;
    std::vector<ParameterValue> parameters_;
    std::vector<BehaviourEntry> behaviours_;
    AnimationPose defaults_;
    mutable std::set<std::string, std::less<>> warnedParameters_;
};

}  // namespace engine
