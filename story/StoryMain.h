#pragma once
// StoryMain: the registry of a content scene (one per content scene, a SingletonScene).
//
// - SceneInit(master), called by every StoryStepMaster when it wakes: the master and its camera (each
//   camera once) are recorded in registration order; entering the master's scene restarts the camera pick,
//   entering any of its subscenes raises OnStepChange; with the single-scene menu's story manager present,
//   entering its scene also saves the resume page (after the camera pick).
// - Camera pick (SetActiveCam): the global "IsSceneCameraReady" turns false; the pick runs as the one task
//   tagged "SceneTransitioning" (a new pick kills the old): six frames, then every registered camera is
//   untagged and the active ones counted, one frame at a time until at most one is active, six frames more;
//   then the last active camera becomes the gesture kit's camera, is tagged "MainCamera" and the flag turns
//   true. With no active camera the gesture camera is cleared and the flag stays false.
// - Audio channels: the first registration of a name wins. TriggerCallback(channel, delay) kills every task
//   tagged "DelayedCallbackAudioGlobal" (whatever channel), then runs the channel's OnPlay callbacks, waits
//   `delay` and runs its OnComplete callbacks. Animation channels do the same under "DelayedCallbackAnim";
//   each OnComplete entry keeps its task so KillGlobalAnimationCallback can stop it. Unknown channels are
//   ignored everywhere; a failing registration is logged.
// - CreateAudioChannels (wired from the scene): every distinct, non-empty channel a PlayAudio names and no
//   AudioMessenger_Receiver serves gets a receiver made by GlobalMessenger::CreateMaster.
// - SavePage: resume page of the single-scene menu: the current master's FirstStep when below step count -
//   1, else 1, into the story manager's active story. Nothing without a current master or story manager.
// - Start adds a FrontMost2DClick to its own object when it has none (the scene's front-most tap).
// - Destroyed: kills "SceneTransitioning", then saves (the base). On application quit it only sets
//   isApplicationQuitting; StoryMain does not save on quit.
// - Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Event.h"
#include "platform/render/Camera.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/tasks/TaskHandle.h"
#include "story/SingletonScene.h"

class StoryStepMaster;

enum class AudioCallbackType { OnPlay = 0, OnComplete = 1 };
enum class AnimationCallbackType { OnPlay = 0, OnComplete = 1 };

template <>
struct engine::EnumNames<AudioCallbackType> {
    static constexpr std::string_view names[] = {"OnPlay", "OnComplete"};
};
template <>
struct engine::EnumNames<AnimationCallbackType> {
    static constexpr std::string_view names[] = {"OnPlay", "OnComplete"};
};

class StoryMain : public PLVRFramework::SingletonScene<StoryMain> {
public:
    static constexpr const char* kCameraReadyFlag = "IsSceneCameraReady";
    static constexpr const char* kCameraPickTag = "SceneTransitioning";
    static constexpr const char* kAudioChannelTag = "DelayedCallbackAudioGlobal";
    static constexpr const char* kAnimationChannelTag = "DelayedCallbackAnim";

    struct AudioCallback {
        AudioCallbackType type = AudioCallbackType::OnPlay;
        std::function<void()> callback;
    };
    struct AudioData {
        engine::Ref<engine::AudioSource> audioSource;
        std::vector<AudioCallback> audioCallbacks;
    };
    struct AnimationCallback {
        AnimationCallbackType type = AnimationCallbackType::OnPlay;
        std::function<void()> callback;
        engine::TaskHandle task;
    };

    StoryMain() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<StoryStepMaster>> allStepMasters;
    std::vector<engine::Ref<engine::Camera>> allSceneCams;
    engine::Ref<StoryStepMaster> currentStepMaster;
    engine::TaskHandle camHandler;
    bool isApplicationQuitting = false;
    std::map<std::string, AudioData> AudioList;
    std::map<std::string, std::vector<AnimationCallback>> AnimationsList;
    engine::Event<> OnStepChange;

    void SceneInit(StoryStepMaster* master);
    void SetCurrentActiveScene(StoryStepMaster* master, int subsceneNo);
    void SetActiveCam();
    void SavePage();

    void AddAudioData(const std::string& channel, engine::AudioSource* source);
    bool IsChannelExist(const std::string& channel) const;
    void AddCallback(const std::string& channel, AudioCallbackType type, std::function<void()> action);
    void TriggerCallback(const std::string& channel, float delay);
    void AddAnimationChannel(const std::string& channel);
    void AddAnimationCallback(const std::string& channel, AnimationCallbackType type, std::function<void()> action);
    void TriggerAnimationCallback(const std::string& channel, float animLength);
    void KillGlobalAnimationCallback(const std::string& channel);
    // A receiver for every distinct, non-empty PlayAudio channel that no AudioMessenger_Receiver serves.
    void CreateAudioChannels();

    // The camera-ready flag as the scene scripts read it.
    static bool IsSceneCameraReady();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { isApplicationQuitting = true; }
};
