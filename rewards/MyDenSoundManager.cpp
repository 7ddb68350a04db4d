/*
 * Feeds the den's spoken lines through a single audio source: the random and milestone pickers
 * choose a clip and hand it to PlaySound, which alone starts and stops playback. Start supplies
 * the source when the scene left it unset and then sets its volume, so a line requested earlier
 * plays at the volume the source already had, or not at all if there is no source yet.
 */
#include "rewards/MyDenSoundManager.h"

#include "backend/TitleDataManager.h"
#include "platform/engine/Random.h"

namespace {
// The remote setting's built-in value, for a den opened without title data.
constexpr float kDefaultVolume = 0.85f;
}  // namespace

void MyDenSoundManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<MyDenSoundManager>::Fields(visitor);
    visitor.Field("welcomeToZorlaVO", welcomeToZorlaVO);
    visitor.Field("entryLevelSound", entryLevelSound);
    visitor.Field("dragToyOnScreenVO", dragToyOnScreenVO);
    visitor.Field("toysVO", toysVO);
    visitor.Field("trainArrivalSounds", trainArrivalSounds);
    visitor.Field("playWhenTrainStopSound", playWhenTrainStopSound);
    visitor.Field("trainStopUserNotRespondSound", trainStopUserNotRespondSound);
    visitor.Field("userFirstToyDonationSounds", userFirstToyDonationSounds);
    visitor.Field("userSecondToyDonationSound", userSecondToyDonationSound);
    visitor.Field("userThirdToyDonationSounds", userThirdToyDonationSounds);
    visitor.Field("trainLeavesEmptySounds", trainLeavesEmptySounds);
    visitor.Field("soundSource", soundSource);
}

void MyDenSoundManager::Start() {
    // A source assigned in the scene wins; the component on the same object is only the fallback.
    if (!soundSource.Get())
        soundSource = engine::Ref<engine::AudioSource>(gameObject()->GetComponent<engine::AudioSource>());
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    if (engine::AudioSource* source = soundSource.Get())
        source->SetVolume(titleData ? titleData->DenVOVolume() : kDefaultVolume);
}

void MyDenSoundManager::PlaySound(engine::AudioClip* clip) {
    engine::AudioSource* source = soundSource.Get();
    if (!source || !clip) return;
    source->Stop();
    source->SetClip(clip);
    source->Play();
}

void MyDenSoundManager::PlayToysPlacementSound(int milestone) {
    // Milestones count from 0: with three clips, 0 to 2 play, while 3 or -1 returns before
    // PlaySound and leaves the current line running.
    if (milestone < 0 || milestone >= static_cast<int>(toysVO.size())) return;
    PlaySound(toysVO[milestone].Get());
}

void MyDenSoundManager::PlayRandom(const std::vector<Clip>& clips) {
    // Returning here keeps an empty list from being indexed, and the line now playing is not cut
    // off.
    if (clips.empty()) return;
    PlaySound(clips[engine::Random::Range(0, static_cast<int>(clips.size()))].Get());
}
