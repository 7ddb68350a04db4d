/*
 * Ties the scenes of one story together: it collects their step masters and cameras, keeps one
 * active camera tagged for input, saves the page to resume from, and relays audio and animation
 * callbacks by channel name. Scenes enter through SceneInit, whose handlers lead from a scene's
 * entry to SetActiveCam and SavePage. Channels have to be added before callbacks can be attached
 * to them, and a trigger then runs the OnPlay callbacks, waits, and runs the OnComplete ones. The
 * delayed work runs in tagged tasks, and starting a new one kills the last with the same tag.
 */
#include "story/StoryMain.h"

#include <exception>
#include <set>

#include <fmt/format.h>

#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/StoryManager.h"
#include "page/FrontMost2DClick.h"
#include "platform/engine/Debug.h"
#include "platform/input/GestureKit.h"
#include "platform/render/Camera.h"
#include "platform/tasks/StateMachine.h"
#include "platform/tasks/StepSequencer.h"
#include "platform/tasks/Tasks.h"
#include "story/AudioMessenger_Receiver.h"
#include "story/GlobalMessenger.h"
#include "story/PlayAudio.h"
#include "story/StoryStepMaster.h"

namespace {

constexpr std::uintptr_t kRegistrationTag = 1;
constexpr int kSettleFrames = 6;

void SetCameraReady(bool ready) { engine::StateMachine::Globals().bools[StoryMain::kCameraReadyFlag] = ready; }

}  // namespace

// ---------------------------------------------------------------- registration

void StoryMain::SceneInit(StoryStepMaster* master) {
    if (!master) return;
    allStepMasters.emplace_back(master);
    if (engine::Camera* cam = master->Cam()) {
        bool known = false;
        // Scenes can share a camera. Listed twice, it would count as two active ones in
        // SetActiveCam, whose loop would then not end while it stays active.
        for (const auto& registered : allSceneCams) known = known || registered.Get() == cam;
        if (!known) allSceneCams.emplace_back(cam);
    }
    const engine::Ref<StoryMain> self(this);
    master->OnEnterScene.AddBound(this, kRegistrationTag, [self] {
        if (StoryMain* main = self.Get()) main->SetActiveCam();
    });
    master->OnEnterSubscene.AddBound(this, kRegistrationTag, [self](int) {
        if (StoryMain* main = self.Get()) main->OnStepChange.Invoke();
    });
    // Looked up once, at registration: a StoryManager that appears later does not make this scene
    // save its page.
    if (StoryManager::Instance())
        master->OnEnterScene.AddBound(this, kRegistrationTag, [self] {
            if (StoryMain* main = self.Get()) main->SavePage();
        });
}

void StoryMain::SetCurrentActiveScene(StoryStepMaster* master, int /*subsceneNo*/) {
    // SavePage reads this on scene entry, so it has to be set before OnEnterScene fires for the
    // saved page to be the new scene's.
    currentStepMaster = engine::Ref<StoryStepMaster>(master);
    DataControllerSynopsisScene::gameScenes = engine::Ref<StoryStepMaster>(master);
}

void StoryMain::Start() {
    // The front-most tap of this content scene's sprites.
    if (!GetComponent<FrontMost2DClick>()) gameObject()->AddComponent<FrontMost2DClick>();
    engine::Camera* camera = nullptr;
    // Takes the first master still alive, even if its camera is null. The main camera steps in
    // just when no master was registered at all.
    for (const auto& master : allStepMasters)
        if (StoryStepMaster* first = master.Get()) {
            camera = first->Cam();
            break;
        }
    if (!camera && allStepMasters.empty()) camera = engine::Camera::main();
    engine::GestureKit::camera = engine::Ref<engine::Camera>(camera);
}

void StoryMain::OnDestroy() {
    engine::Tasks::KillByTag(kCameraPickTag);
    SingletonScene<StoryMain>::OnDestroy();
}

// ---------------------------------------------------------------- camera pick

bool StoryMain::IsSceneCameraReady() {
    const auto& flags = engine::StateMachine::Globals().bools;
    const auto found = flags.find(kCameraReadyFlag);
    return found != flags.end() && found->second;
}

void StoryMain::SetActiveCam() {
    // Cleared first, so IsSceneCameraReady stays false through the whole pick, and also afterwards
    // when no camera is found.
    SetCameraReady(false);
    engine::Tasks::KillByTag(kCameraPickTag);
    const engine::Ref<StoryMain> self(this);
    camHandler = engine::Tasks::Run(
        [](engine::Ref<StoryMain> owner) -> engine::TaskRoutine {
            // With one active camera the pick takes 6 + 1 + 6 = 13 frames. If two are active in
            // the first scan and one in the second, one more frame makes it 14.
            for (int i = 0; i < kSettleFrames; ++i) co_await engine::Tasks::WaitFrame();
            engine::Ref<engine::Camera> picked;
            int active = 0;
            const auto scan = [&] {
                active = 0;
                StoryMain* main = owner.Get();
                if (!main) return;
                for (const auto& ref : main->allSceneCams) {
                    engine::Camera* cam = ref.Get();
                    if (!cam) continue;
                    // The tag comes off each living camera in the list, so that of these the
                    // picked one alone ends up as MainCamera.
                    cam->gameObject()->SetTag("Untagged");
                    if (cam->gameObject()->activeInHierarchy() && cam->enabled()) {
                        ++active;
                        picked = ref;
                    }
                }
            };
            scan();
            co_await engine::Tasks::WaitFrame();
            while (active > 1) {
                scan();
                co_await engine::Tasks::WaitFrame();
            }
            for (int i = 0; i < kSettleFrames; ++i) co_await engine::Tasks::WaitFrame();
            if (!owner) co_return;
            // picked can hold a camera from an earlier scan that has since gone inactive, so the
            // count from the last scan decides whether it is used.
            if (engine::Camera* cam = active > 0 ? picked.Get() : nullptr) {
                engine::GestureKit::camera = picked;
                cam->gameObject()->SetTag("MainCamera");
                SetCameraReady(true);
            } else {
                engine::GestureKit::camera = {};
            }
        }(self),
        kCameraPickTag);
}

// ---------------------------------------------------------------- resume page

void StoryMain::SavePage() {
    StoryStepMaster* master = currentStepMaster.Get();
    StoryManager* manager = StoryManager::Instance();
    if (!master || !manager || !manager->activeStory()) return;
    engine::StepSequencer* sequencer = engine::StepSequencer::Current();
    const int stepCount = sequencer ? sequencer->StepCount() : 0;
    // The last step is not kept as a resume page: with 10 steps, FirstStep 4 saves 4, while
    // FirstStep 9 saves 1. Without a sequencer the count is 0 and a FirstStep of 0 or more also
    // saves 1.
    const int page = master->FirstStep < stepCount - 1 ? master->FirstStep : 1;
    manager->activeStory()->UpdateLastReachedOfStory(page);
}

// ---------------------------------------------------------------- audio channels

void StoryMain::AddAudioData(const std::string& channel, engine::AudioSource* source) {
    // The first registration wins: a repeated name keeps its source and the callbacks already
    // attached.
    if (AudioList.count(channel)) return;
    AudioList[channel].audioSource = engine::Ref<engine::AudioSource>(source);
}

bool StoryMain::IsChannelExist(const std::string& channel) const { return AudioList.count(channel) > 0; }

void StoryMain::AddCallback(const std::string& channel, AudioCallbackType type, std::function<void()> action) {
    try {
        auto found = AudioList.find(channel);
        if (found == AudioList.end()) return;
        found->second.audioCallbacks.push_back({type, std::move(action)});
    } catch (const std::exception& error) {
        engine::Debug::Log(
            fmt::format("StoryMain: adding a callback to audio channel \"{}\" failed: {}", channel, error.what()));
    }
}

void StoryMain::TriggerCallback(const std::string& channel, float delay) {
    if (channel.empty()) return;
    // The tag is common to the audio channels, so a trigger also cancels the pending OnComplete
    // callbacks of another channel, even if its own name turns out to be unknown.
    engine::Tasks::KillByTag(kAudioChannelTag);
    const engine::Ref<StoryMain> self(this);
    engine::Tasks::Run(
        [](engine::Ref<StoryMain> owner, std::string name, float seconds) -> engine::TaskRoutine {
            StoryMain* main = owner.Get();
            if (!main) co_return;
            auto found = main->AudioList.find(name);
            if (found == main->AudioList.end()) co_return;
            // Works on a copy, so callbacks may change the channel's list while it is walked, and
            // the loop after the wait does not touch StoryMain. A callback added during the wait
            // is not run this time.
            const std::vector<AudioCallback> callbacks = found->second.audioCallbacks;
            for (const auto& entry : callbacks)
                if (entry.type == AudioCallbackType::OnPlay && entry.callback) entry.callback();
            co_await engine::Tasks::WaitSeconds(seconds);
            for (const auto& entry : callbacks)
                if (entry.type == AudioCallbackType::OnComplete && entry.callback) entry.callback();
        }(self, channel, delay),
        kAudioChannelTag);
}

// ---------------------------------------------------------------- animation channels

void StoryMain::AddAnimationChannel(const std::string& channel) { AnimationsList.try_emplace(channel); }

// An unknown channel is ignored. The task handle stays empty until TriggerAnimationCallback fills
// it in.
void StoryMain::AddAnimationCallback(const std::string& channel, AnimationCallbackType type,
                                     std::function<void()> action) {
    try {
        auto found = AnimationsList.find(channel);
        if (found == AnimationsList.end()) return;
        found->second.push_back({type, std::move(action), {}});
    } catch (const std::exception& error) {
        engine::Debug::Log(
            fmt::format("StoryMain: adding a callback to animation channel \"{}\" failed: {}", channel, error.what()));
    }
}

void StoryMain::TriggerAnimationCallback(const std::string& channel, float animLength) {
    if (channel.empty()) return;
    engine::Tasks::KillByTag(kAnimationChannelTag);
    const engine::Ref<StoryMain> self(this);
    const engine::TaskHandle task = engine::Tasks::Run(
        [](engine::Ref<StoryMain> owner, std::string name, float seconds) -> engine::TaskRoutine {
            StoryMain* main = owner.Get();
            if (!main) co_return;
            auto found = main->AnimationsList.find(name);
            if (found == main->AnimationsList.end()) co_return;
            const std::vector<AnimationCallback> callbacks = found->second;
            for (const auto& entry : callbacks)
                if (entry.type == AnimationCallbackType::OnPlay && entry.callback) entry.callback();
            co_await engine::Tasks::WaitSeconds(seconds);
            for (const auto& entry : callbacks)
                if (entry.type == AnimationCallbackType::OnComplete && entry.callback) entry.callback();
        }(self, channel, animLength),
        kAnimationChannelTag);
    auto found = AnimationsList.find(channel);
    if (found == AnimationsList.end()) return;
    // One task serves the whole channel, so its OnComplete entries share the handle that
    // KillGlobalAnimationCallback needs.
    for (auto& entry : found->second)
        if (entry.type == AnimationCallbackType::OnComplete) entry.task = task;
}

void StoryMain::KillGlobalAnimationCallback(const std::string& channel) {
    auto found = AnimationsList.find(channel);
    if (found == AnimationsList.end()) return;
    // Killed during its wait, the task has already run the OnPlay callbacks and never reaches the
    // OnComplete ones.
    for (const auto& entry : found->second)
        if (entry.type == AnimationCallbackType::OnComplete) engine::Tasks::Kill(entry.task);
}

// ---------------------------------------------------------------- channel receivers

void StoryMain::CreateAudioChannels() {
    std::set<std::string> served;
    for (AudioMessenger_Receiver* receiver : engine::FindObjectsOfType<AudioMessenger_Receiver>(true))
        served.insert(receiver->Channel);
    std::set<std::string> named;
    for (PlayAudio* audio : engine::FindObjectsOfType<PlayAudio>(true))
        if (!audio->Channel.empty()) named.insert(audio->Channel);
    // With PlayAudio objects naming a, a and b and a receiver on b, one receiver is made, for a.
    // The sets drop the repeats.
    for (const std::string& channel : named)
        if (!served.count(channel)) GlobalMessenger::CreateMaster<AudioMessenger_Receiver>(channel);
}
