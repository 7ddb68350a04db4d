#pragma once
// ZQD::YV::InteractiveVO: the hide-and-seek game's interactive voices (a ZQD::Singleton with its own
// AudioSource): Pemrod's caught voices and the quiet tap of a fixed spot.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "minigames/GameRandom.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
}

namespace ZQD::YV {

class InteractiveVO : public ZQD::Singleton<InteractiveVO> {
public:
    static constexpr float kTapVolume = 0.1f;

    InteractiveVO() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<engine::AudioClip>> pemrodCatchVO;
    engine::Ref<engine::AudioClip> shakeVO;

    // Sets the clip and volume on the source and plays it; returns the clip's length (0 for none).
    float PlaySound(engine::AudioClip* clip, float vol);
    float RandomPemrodCatchVO();
    void PlayObjectTapVO() { PlaySound(shakeVO.Get(), kTapVolume); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    ZQD::MiniGames::GameRandom random_;
};

}  // namespace ZQD::YV
