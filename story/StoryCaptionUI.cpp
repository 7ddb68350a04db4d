/*
 * Puts caption text on a panel and moves or fades that panel with tweens. The driver's
 * OnCaptionPlay runs SetCaption, which collects the text and hands it to SetCaptionText, and that
 * shows the panel before filling the label. Awake measures the layout first, because the slide
 * targets used by SlideOutNarration and OnPointerDown derive from it. The static captionEnabled is
 * shared between panels: while it is false, SlideOutNarration does nothing, so code that must move
 * a slide panel sets it to true beforehand.
 */
#include "story/StoryCaptionUI.h"

#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "story/CaptionManager.h"
#include "story/StoryCaptionSmarts.h"
#include "story/StoryStepMaster.h"

namespace {
constexpr std::uintptr_t kPanelTag = 1;
constexpr float kFontSize = 16.0f;
constexpr float kSmallFontSize = 15.0f;
}  // namespace

// ---------------------------------------------------------------- life cycle

void StoryCaptionUI::Awake() {
    if (!rectTransform) rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    if (!canvasGroup) canvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    if (!image) image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    if (!stepMaster) stepMaster = engine::Ref<StoryStepMaster>(GetComponentInParent<StoryStepMaster>(true));
    driver_ = engine::Ref<StoryCaptionSmarts>(GetComponentInParent<StoryCaptionSmarts>(true));

    if (engine::RichTextLabel* label = textMeshPro.Get()) {
        // Widens the label's parent by a tenth of its measured width: a width of 400 adds 40 to
        // sizeDelta.x. A parent that is not a RectTransform is left as it is.
        if (auto* box = dynamic_cast<engine::RectTransform*>(label->transform()->parent())) {
            const float width = box->rect().width;
            box->SetSizeDelta({box->sizeDelta().x + 0.1f * width, box->sizeDelta().y});
        }
        label->SetOverflowMode(engine::TextOverflowModes::Overflow);
    }
    if (engine::RectTransform* panel = rectTransform.Get()) {
        showPositionY = panel->transform()->localPosition().y;
        const float imageHeight = captionImageTransform ? captionImageTransform->rect().height : 0.0f;
        // Holds the hidden height with its sign reversed; the tweens use -hidePositionY. With
        // showPositionY 40 and an image 120 high it is -160, so the hidden target is 160, one
        // image height above the shown place.
        hidePositionY = -(showPositionY + imageHeight);
        imageYPosition = panel->rect().height / 2.0f;
    }

    const engine::Ref<StoryCaptionUI> self(this);
    // captionEnabled has to be true before HideCaption, since a slide panel that was tucked away
    // would otherwise ignore the call and stay where it is.
    const auto reset = [self] {
        StoryCaptionUI* panel = self.Get();
        if (!panel) return;
        captionEnabled = true;
        panel->HideCaption();
        panel->EnableInteraction(false);
    };
    if (StoryStepMaster* master = stepMaster.Get()) {
        master->OnNonNarrationSubscene.AddBound(this, kPanelTag, reset);
        master->OnExitScene.AddBound(this, kPanelTag, reset);
    }
    if (StoryCaptionSmarts* driver = driver_.Get()) {
        // The mode is read from the driver when a caption plays, so a later change of captionType
        // takes effect, unlike HideCaptionOnFinish, which is read once below.
        driver->OnCaptionPlay.AddBound(this, kPanelTag, [self](int captionNo) {
            StoryCaptionUI* panel = self.Get();
            StoryCaptionSmarts* owner = panel ? panel->driver_.Get() : nullptr;
            if (owner) panel->SetCaption(captionNo, owner->captionType);
        });
        if (driver->HideCaptionOnFinish)
            driver->OnCaptionComplete.AddBound(this, kPanelTag, [self] {
                if (StoryCaptionUI* panel = self.Get()) panel->HideCaption();
            });
    }
    // A fade panel starts hidden at once, with alpha 0; a slide panel tweens out over
    // transitionTime from where the scene placed it.
    if (Type == HideType::Fade) {
        if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
    } else {
        SlideOutNarration(true);
    }
    EnableInteraction(false);
}

void StoryCaptionUI::OnDestroy() {
    if (StoryStepMaster* master = stepMaster.Get()) {
        master->OnNonNarrationSubscene.RemoveBound(this, kPanelTag);
        master->OnExitScene.RemoveBound(this, kPanelTag);
    }
    if (StoryCaptionSmarts* driver = driver_.Get()) {
        driver->OnCaptionPlay.RemoveBound(this, kPanelTag);
        driver->OnCaptionComplete.RemoveBound(this, kPanelTag);
    }
    // Stops tweens still running on these two components before they go away with the object.
    if (rectTransform) engine::Tweens::Kill(rectTransform.Get());
    if (canvasGroup) engine::Tweens::Kill(canvasGroup.Get());
}

// ---------------------------------------------------------------- text

void StoryCaptionUI::SetCaption(int captionNo, CaptionReadType type) {
    if (type == CaptionReadType::Parts) {
        SetCaptionText(GetTextNarration(captionNo));
        return;
    }
    std::string joined;
    const int total = stepMaster ? stepMaster->TotalCaption : 0;
    // The texts are joined with no separator. Without a step master the total is 0, so the panel
    // still shows, with empty text.
    for (int n = 1; n <= total; ++n) joined += GetTextNarration(n);
    SetCaptionText(joined);
}

std::string StoryCaptionUI::GetTextNarration(int captionNo) {
    const int scene = stepMaster ? stepMaster->Scene : 0;
    return CaptionManager::Instance()->GetCaption(CaptionManager::CaptionKey(scene, captionNo));
}

void StoryCaptionUI::SetCaptionText(const std::string& caption) {
    ShowCaption();
    engine::RichTextLabel* label = nullptr;
    if (engine::RichTextLabel* own = textMeshPro.Get())
        label = own->GetComponentInChildren<engine::RichTextLabel>(true);
    if (!label) return;
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    const bool small = bundle && !smallFontItemId.empty() && bundle->itemId == smallFontItemId;
    label->SetFontSize(small ? kSmallFontSize : kFontSize);
    label->SetText(caption);
}

// ---------------------------------------------------------------- show and hide

void StoryCaptionUI::ShowCaption() {
    // The last panel is hidden before currentCaptionUI is overwritten. The comparison with this
    // keeps a panel that shows two captions in a row from hiding itself in between.
    if (StoryCaptionUI* previous = currentCaptionUI.Get(); previous && previous != this) previous->HideCaption();
    currentCaptionUI = engine::Ref<StoryCaptionUI>(this);
    EnableInteraction(true);
    if (Type == HideType::Slide) {
        SlideOutNarration(false);
    } else if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::DOFade(group, 1.0f, transitionTime);
    }
}

void StoryCaptionUI::HideCaption() {
    EnableInteraction(false);
    if (Type == HideType::Slide) {
        SlideOutNarration(true);
    } else if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::DOFade(group, 0.0f, transitionTime);
    }
}

void StoryCaptionUI::SlideOutNarration(bool isTrue) {
    if (!captionEnabled) return;
    engine::RectTransform* panel = rectTransform.Get();
    if (!panel) return;
    if (isTrue) {
        engine::DOAnchorPosY(panel, -hidePositionY, transitionTime);
        return;
    }
    // Without the kill, a slide-out still under way could go on pulling the panel away from its
    // shown place.
    engine::Tweens::Kill(panel);
    engine::DOAnchorPosY(panel, showPositionY, transitionTime);
    if (engine::RectTransform* background = captionImageTransform.Get()) {
        engine::Vector3 position = background->transform()->localPosition();
        position.y = imageYPosition;
        background->transform()->SetLocalPosition(position);
    }
}

void StoryCaptionUI::EnableInteraction(bool isTrue) {
    if (engine::Image* own = image.Get()) {
        own->SetRaycastTarget(isTrue);
        // Disabling the image takes effect at once, not when the slide or fade ends.
        own->SetEnabled(isTrue);
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(isTrue);
        group->SetBlocksRaycasts(isTrue);
    }
}

void StoryCaptionUI::FadeNarration(bool isTrue) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) engine::DOFade(group, isTrue ? 0.0f : 1.0f, transitionTime);
}

void StoryCaptionUI::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    // The old value picks the direction: true tucks the caption away, false brings it back. On a
    // slide panel the background moves and the panel stays. Interaction is left on, so a second
    // tap can still arrive.
    const bool wasEnabled = captionEnabled;
    captionEnabled = !captionEnabled;
    if (Type == HideType::Fade) {
        FadeNarration(wasEnabled);
        return;
    }
    if (engine::RectTransform* background = captionImageTransform.Get())
        engine::DOAnchorPosY(background, wasEnabled ? -hidePositionY : imageYPosition, transitionTime);
}

void StoryCaptionUI::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Type", Type);
    visitor.Field("textMeshPro", textMeshPro);
    visitor.Field("captionImageTransform", captionImageTransform);
    visitor.Field("transitionTime", transitionTime);
    visitor.Field("rectTransform", rectTransform);
    visitor.Field("canvasGroup", canvasGroup);
    visitor.Field("image", image);
    visitor.Field("stepMaster", stepMaster);
}
