#pragma once
// MyDenSoundManager: the den's voice-overs, one at a time on one source: every clip stops the one before.
// The source plays at the remote "den_vo_volume" (TitleDataManager::DenVOVolume, 0.85 by default), set
// when the den starts. A random clip of a list is drawn uniformly; an empty list or a missing clip plays
// nothing. Each Play* call logs nothing: the clip names are in the scene. Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

class MyDenSoundManager : public ZQD::Singleton<MyDenSoundManager> {
public:
    using Clip = engine::Ref<engine::AudioClip>;

    MyDenSoundManager() { OptOutOfFrameCalls(); }

    Clip welcomeToZorlaVO;
    std::vector<Clip> entryLevelSound;
    Clip dragToyOnScreenVO;
    std::vector<Clip> toysVO;
    std::vector<Clip> trainArrivalSounds;
    Clip playWhenTrainStopSound;
    Clip trainStopUserNotRespondSound;
    std::vector<Clip> userFirstToyDonationSounds;
    std::vector<Clip> userSecondToyDonationSound;
    std::vector<Clip> userThirdToyDonationSounds;
    std::vector<Clip> trainLeavesEmptySounds;
    engine::Ref<engine::AudioSource> soundSource;

    void Fields(engine::FieldVisitor& visitor) override;

    void PlaySound(engine::AudioClip* clip);
    void PlayFirstTimeUserEnterMyDenSound() { PlaySound(welcomeToZorlaVO.Get()); }
    void PlayEveryTimeUserEnterMyDenSound() { PlayRandom(entryLevelSound); }
    void PlayTutorialHintOneSound() { PlaySound(dragToyOnScreenVO.Get()); }
    void PlayToysPlacementSound(int milestone);
    void PlayTrainArrivalSound() { PlayRandom(trainArrivalSounds); }
    void PlayWhenTrainStopsSound() { PlaySound(playWhenTrainStopSound.Get()); }
    void PlayIfuserNotRespondsSound() { PlaySound(trainStopUserNotRespondSound.Get()); }
    void PlayDonateFirstToysSound() { PlayRandom(userFirstToyDonationSounds); }
    void PlayUserSecondToyDonationSound() { PlayRandom(userSecondToyDonationSound); }
    void PlayUserThirdToyDonationSound() { PlayRandom(userThirdToyDonationSounds); }
    void PlayTrainLeavesEmptySound() { PlayRandom(trainLeavesEmptySounds); }

protected:
    void Start() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void PlayRandom(const std::vector<Clip>& clips);
};
