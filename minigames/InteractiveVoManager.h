#pragma once
// ZQD::YV::InteractiveVoManager: the catch game's interactive sounds (a ZQD::Singleton with a second
// AudioSource, so they play over the sounds manager's voices): hops, catches, start-position sounds.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "minigames/GameRandom.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
}

namespace ZQD::YV {

class InteractiveVoManager : public ZQD::Singleton<InteractiveVoManager> {
public:
    InteractiveVoManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> catchGameCaughtOne, catchOne, catchTwo, catchGameRunningHop;
    engine::Ref<engine::AudioClip> catchGameStartPosition, catchGameTransitionToStartPosition;
    std::vector<engine::Ref<engine::AudioClip>> catchThree;

    void PlaySounds(engine::AudioClip* clip, float speed, bool isLoop);
    void StopAudio();
    void PauseAudioSourse(bool isPause);
    void PlayCatchThree();
    void PlayCatchOne() { PlaySounds(catchOne.Get(), 1.0f, false); }
    void PlayCatchTwo() { PlaySounds(catchTwo.Get(), 1.0f, false); }
    void PlayCatchGameStartPositionVO() { PlaySounds(catchGameStartPosition.Get(), 1.0f, false); }
    void PlayCatchGameTransitionToStartPositionVO() {
        PlaySounds(catchGameTransitionToStartPosition.Get(), 1.0f, false);
    }
    void PlayCatchGameCatchOneVO(float speed) { PlaySounds(catchGameCaughtOne.Get(), speed, false); }
    void PlayCatchGameRunningHopVO(float speed, bool isLoop) { PlaySounds(catchGameRunningHop.Get(), speed, isLoop); }
    // How many hops were played (for tests).
    int hopsPlayed() const { return hops_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    ZQD::MiniGames::GameRandom random_;
    int hops_ = 0;
};

}  // namespace ZQD::YV
