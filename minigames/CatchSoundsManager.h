#pragma once
// ZQD::YV::CatchSoundsManager: the catch game's voices (a ZQD::Singleton with its own AudioSource): the
// tap prompts, ready-set-go, the start position, and a voice after each catch. A catch voice is drawn
// from index 0 up to, not including, the list's count minus 1, so the list's last clip is never chosen
// and a list of two always plays its first (a list of one plays that clip).
#include <vector>

#include "framework/ZqdSingleton.h"
#include "minigames/GameRandom.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class AudioClip;
}

namespace ZQD::YV {

class CatchSoundsManager : public ZQD::Singleton<CatchSoundsManager> {
public:
    CatchSoundsManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> tapPemrodToStart, tapPemrodToPlayAgain, readySetGo, catchGameStartPosition;
    std::vector<engine::Ref<engine::AudioClip>> catchOne, catchTwo, catchThree;

    void PlaySound(engine::AudioClip* clip);
    void PlayStartPosition() { PlaySound(catchGameStartPosition.Get()); }
    void PlayTapPemrodToStartVO() { PlaySound(tapPemrodToStart.Get()); }
    void TapPemrodToPlayAgainVO() { PlaySound(tapPemrodToPlayAgain.Get()); }
    engine::Routine ReadySetGoVO(float delay);
    // The index a catch voice is drawn at for a list of count clips.
    int DrawListIndex(int count) { return random_.Range(0, count - 1); }
    void RandomCatchOneVO() { PlayFrom(catchOne); }
    void RandomCatchTwoVO() { PlayFrom(catchTwo); }
    void RandomCatchThreeVO() { PlayFrom(catchThree); }
    // The clip played last (for tests).
    engine::AudioClip* lastPlayed() const { return lastPlayed_.Get(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void PlayFrom(const std::vector<engine::Ref<engine::AudioClip>>& list);

    ZQD::MiniGames::GameRandom random_;
    engine::Ref<engine::AudioClip> lastPlayed_;
};

}  // namespace ZQD::YV
