#pragma once
// ZQD::YV::CL::SoundsManager: the clap game's voices and effects, on two sources: audioSource (voices)
// and audioSourceSFX (effects). A random clip of a list is drawn from all its clips; an empty list or a
// missing clip plays nothing.
//
// - instance is the first copy alive; a later copy destroys its own object. instance is a Ref, so once
//   the first copy is gone (its game replaced or left) the next game's copy takes over instead of
//   destroying itself.
#include <vector>

#include "minigames/GameRandom.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/FieldVisitor.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace ZQD::YV::CL {

enum class GameEndVOs { TapAllHands = 0, TapMoreThenFifty = 1, TapLessThenFifty = 2 };

class SoundsManager : public engine::ScriptBehaviour {
public:
    using Clip = engine::Ref<engine::AudioClip>;
    using Clips = std::vector<Clip>;

    static inline engine::Ref<SoundsManager> instance;
    static void ResetForTests() { instance = {}; }

    SoundsManager() { OptOutOfFrameCalls(); }

    Clip handAppear, handDisAppear, handTapped, clapGameStart, gameCompletedVO;
    Clip gameEndSFXOne, gameEndSFXTwo, gameEndSFXThree;
    Clips tapHandOnTime, handOffWithoutTap, tapAllHands, lessHalfPercentagOfHands, moreHalfPercentagOfHands;
    Clips gameEndVoOne, gameEndVoTwo, gameEndVoThree;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> audioSourceSFX;

    void PlayClapGameStart();
    void HandAppearSound();
    void HandDisappearSound();
    void HandTappedSound();
    void TapHandOnTime();
    void HandOffWithoutTap();
    void TapAllHands();
    void MoreHalfPercentagOfHands();
    void LessHalfPercentagOfHands();
    void GameCompletedVO();
    void PlayVerSFXOne();
    void PlayVerSFXTwo();
    void PlayVerSFXThree();
    void PlayGameEndVO(engine::AudioSource* source, GameEndVOs kind);
    void PlaySound(engine::AudioClip* clip, bool playOneShot);
    void PlaySFX(engine::AudioClip* clip);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    engine::AudioClip* Random(const Clips& list);
    void OneShot(engine::AudioSource* source, engine::AudioClip* clip);
    void Replace(engine::AudioSource* source, engine::AudioClip* clip);

    ZQD::MiniGames::GameRandom random_;
};

}  // namespace ZQD::YV::CL

inline const engine::ResetRegistration registerClapSoundsManagerReset{
    engine::ResetStage::AppManagers, "ClapSoundsManager", &ZQD::YV::CL::SoundsManager::ResetForTests};

template <>
struct engine::EnumNames<ZQD::YV::CL::GameEndVOs> {
    static constexpr std::string_view names[] = {"TapAllHands", "TapMoreThenFifty", "TapLessThenFifty"};
};
