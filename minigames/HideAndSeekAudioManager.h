#pragma once
// ZQD::YV::HideAndSeekAudioManager: the hide-and-seek game's voices (a ZQD::Singleton with its own
// AudioSource): the start voice, the found voices and the replay voices.
//
// - A found or replay voice is drawn from index 0 up to, not including, the list's count minus 1, so a
//   list's last clip is never chosen and a list of two always plays its first (a list of one plays that).
// - RandomRestartGameVO plays a replay voice and runs its callback when the voice is over (at once, on
//   the next frame, with no voice to play), so the next search always begins.
#include <functional>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "minigames/GameRandom.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class AudioClip;
}

namespace ZQD::YV {

class HideAndSeekAudioManager : public ZQD::Singleton<HideAndSeekAudioManager> {
public:
    HideAndSeekAudioManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> startGameIntroVO;
    std::vector<engine::Ref<engine::AudioClip>> pemrodFoundVO;
    std::vector<engine::Ref<engine::AudioClip>> rePlayVO;

    // The index drawn for a list of count clips: [0, count - 1), or 0 when that is empty.
    int DrawListIndex(int count);
    float PlaySound(engine::AudioClip* clip);
    void GameStartupVO() { PlaySound(startGameIntroVO.Get()); }
    float RandomPemrodFoundVO();
    engine::Routine RandomRestartGameVO(std::function<void()> completionCallback);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    ZQD::MiniGames::GameRandom random_;
};

}  // namespace ZQD::YV
