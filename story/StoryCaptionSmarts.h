#pragma once
// StoryCaptionSmarts: the narration driver of one story scene, placed under its StoryStepMaster, with its
// caption panel (StoryCaptionUI) below it. Caption n of the scene belongs to global step FirstStep + n - 1.
//
// - Entering a narrated subscene: OnCaptionPlay(n) (the panel shows caption n), OnCaptionBegin(previous, n),
//   then the clip "<BookName>_scene_<Scene>_caption_<n>" plays through CaptionManager. A caption without a
//   clip ends there: no end, completion or step.
// - When the clip's length has elapsed (task tag "DelayedCallbackNarration"): OnCaptionEnd(previous, n);
//   Parts mode: with the subscene's IsNarration and AutoNextOnComplete, the story steps forward through the
//   first step button AutoNextDelay seconds later (tag "DelayedTrigger"); Full mode: the next caption starts
//   (tag "DelayedCallbackNarration"), with this caption as its previous one; then, for the scene's last
//   caption, OnCaptionComplete and CaptionComplete.
// - A step change kills both tags, so stepping away cancels the end report, completion and step.
// - A caption ending in Parts mode without subscene data logs one content warning and does not step.
// - Main thread only.
#include <cstdint>

#include "platform/engine/CallList.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class StoryStepMaster;
class StoryCaptionUI;

enum class CaptionReadType { Full = 0, Parts = 1 };

template <>
struct engine::EnumNames<CaptionReadType> {
    static constexpr std::string_view names[] = {"Full", "Parts"};
};

class StoryCaptionSmarts : public engine::ScriptBehaviour {
public:
    static constexpr const char* kAutoStepTag = "DelayedTrigger";

    StoryCaptionSmarts();

    CaptionReadType captionType = CaptionReadType::Parts;
    bool HideCaptionOnFinish = false;
    engine::Ref<StoryStepMaster> storyStepMaster;
    engine::Ref<StoryCaptionUI> storyCaptionUI;
    std::int32_t fullTextCaptionIndex = 0;
    engine::Event<int> OnCaptionPlay;
    engine::Event<int, int> OnCaptionBegin;
    engine::Event<int, int> OnCaptionEnd;
    engine::Event<> OnCaptionComplete;
    engine::CallList CaptionComplete{this};

    void OnNarrationSubscene();
    void OnNonNarrationSubscene();
    void PlayCaption(int oldIndex, int currentIndex);
    void PlayVoiceover(int oldIndex, int currentIndex);
    void AudioFinish(int previousIndex, int captionNo);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindParts();
};
