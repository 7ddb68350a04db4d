#pragma once
// QX::WordFun::WordFunData: the words of one word-fun book, in page order, with the book's defaults; the
// scene carries it on the book's object.
//
// - HasVoiceRecordings: the current profile has a recording of at least one of the book's words.
// - DeleteVoiceRecordings: deletes the current profile's recording of every word that has one; the
//   folders stay, and other profiles' recordings are untouched.
// Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class AudioClip;
class FieldVisitor;
class SkeletonData;
class Sprite;
}  // namespace engine

namespace QX::WordFun {

struct WordFunItem {
    std::string englishWord;
    engine::Ref<engine::Sprite> arabicSprite;
    engine::Ref<engine::AudioClip> arabicClip;
    engine::Ref<engine::AudioClip> englishClip;
    engine::Ref<engine::AudioClip> feedbackClip;
    float yPosInc = 0.0f;
    std::string idleAnim = "Idle";
    std::vector<std::string> tapAnims{"Feedback"};
    engine::Vector2 spineButtonPos{0.0f, 250.0f};
    engine::Vector2 spineButtonSize{700.0f, 700.0f};
    engine::Ref<engine::SkeletonData> spineObj;

    void Fields(engine::FieldVisitor& visitor);
};

class WordFunData : public engine::ScriptBehaviour {
public:
    WordFunData() { OptOutOfFrameCalls(); }

    engine::Vector2 defaultSpinePos{0.0f, -63.0f};
    float spineDefaultScale = 0.85f;
    float englishWordDefaultScale = 1.0f;
    float arabicWordDefaultScale = 0.32f;
    float englishVolume = 1.0f;
    float arabicVolume = 0.75f;
    float interactiveVolume = 0.7f;
    std::vector<WordFunItem> data;

    const std::vector<WordFunItem>& GetData() const { return data; }
    engine::Vector2 GetDefaultSpinePos() const { return defaultSpinePos; }
    float GetDefaultSpineScale() const { return spineDefaultScale; }
    float GetEnglishWordDefaultScale() const { return englishWordDefaultScale; }
    float GetArabicWordDefaultScale() const { return arabicWordDefaultScale; }
    float GetEnglishVolume() const { return englishVolume; }
    float GetArabicVolume() const { return arabicVolume; }
    float GetInteractiveVolume() const { return interactiveVolume; }

    std::vector<std::string> Words() const;
    bool HasVoiceRecordings() const;
    void DeleteVoiceRecordings() const;

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace QX::WordFun
