#pragma once
// StoryCaptionUI: the caption panel of one story scene, under its narration driver (StoryCaptionSmarts).
//
// - On the driver's OnCaptionPlay(n) it shows caption n's text ("scene_<Scene>_caption_<n>" from
//   CaptionManager; never the book prefix); in Full mode it shows the texts of captions 1..TotalCaption joined.
// - One panel shows a caption at a time: showing one hides the panel that showed last (currentCaptionUI,
//   shared by all scenes). currentCaptionUI is a Ref, so a panel destroyed with its scene reads as absent
//   and is never asked to hide.
// - Slide panels move in and out; Fade panels fade their canvas group. A tap on the panel tucks the caption
//   away (captionEnabled, shared, false) until a non-narrated subscene or a scene exit enables captions again;
//   while tucked away, show and hide leave the panel where it is.
// - smallFontItemId names the one book whose captions use the smaller font (15 instead of 16).
// - Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class RichTextLabel;
}  // namespace engine
class StoryStepMaster;
class StoryCaptionSmarts;
enum class CaptionReadType;

class StoryCaptionUI : public engine::ScriptBehaviour, public engine::IPointerDownHandler {
public:
    enum class HideType { Slide = 0, Fade = 1 };

    StoryCaptionUI() { OptOutOfFrameCalls(); }

    static inline bool captionEnabled = true;
    static inline engine::Ref<StoryCaptionUI> currentCaptionUI;
    static inline std::string smallFontItemId;

    HideType Type = HideType::Slide;
    engine::Ref<engine::RichTextLabel> textMeshPro;
    engine::Ref<engine::RectTransform> captionImageTransform;
    float transitionTime = 0.5f;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float hidePositionY = 0.0f;
    float showPositionY = 0.0f;
    float imageYPosition = 0.0f;
    engine::Ref<engine::Image> image;
    engine::Ref<StoryStepMaster> stepMaster;

    void HideCaption();
    void ShowCaption();
    void SlideOutNarration(bool isTrue);
    void EnableInteraction(bool isTrue);
    void SetCaption(int captionNo, CaptionReadType type);
    std::string GetTextNarration(int captionNo);
    void SetCaptionText(const std::string& caption);
    void FadeNarration(bool isTrue);
    void OnPointerDown(engine::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() {
        captionEnabled = true;
        currentCaptionUI = {};
        smallFontItemId.clear();
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<StoryCaptionSmarts> driver_;
};

template <>
struct engine::EnumNames<StoryCaptionUI::HideType> {
    static constexpr std::string_view names[] = {"Slide", "Fade"};
};

inline const engine::ResetRegistration registerStoryCaptionUIReset{engine::ResetStage::AppManagers, "StoryCaptionUI",
                                                                   &StoryCaptionUI::ResetForTests};
