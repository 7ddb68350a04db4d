#pragma once
// UiSkeletonAnimation: a rig (SkeletonData) shown as a UI graphic: it draws inside a canvas, in the
// canvas's order (after its parent and earlier siblings, under later ones), masked like an image, and
// plays its animations by name exactly as the world renderer SkeletonAnimation does (same rigs, same
// serialized settings, same animation state).
//
//     auto* hero = rect->gameObject()->AddComponent<UiSkeletonAnimation>();
//     hero->SetSkeletonData(Resources::Load<SkeletonData>("Rigs/Hero"));
//     hero->animationState().SetAnimation(0, "Idle", true);
//
// - The rig's origin sits at the RectTransform's pivot; one rig unit is the canvas's
//   referencePixelsPerUnit canvas units (100 by default), so a rig made for the world at 100 pixels per
//   unit keeps its size in pixels. The object's scale scales it.
// - Each part is tinted by the graphic's draw colour (colour × cross-fades × CanvasGroup alpha).
// - Raycasts hit the RectTransform's rect, as for any graphic.
// - Advanced by AnimationDriver while its state is not idle; a held pose costs nothing.
#include <string>

#include "platform/anim/FrameAnimated.h"
#include "platform/anim/SkeletonRig.h"
#include "platform/ui/MaskableGraphic.h"

namespace engine {

class SkeletonData;

class UiSkeletonAnimation : public MaskableGraphic, public FrameAnimated {
public:
    UiSkeletonAnimation();
    ~UiSkeletonAnimation() override;

    SkeletonData* skeletonData() const { return rig_.data(); }
    void SetSkeletonData(SkeletonData* data);
    bool valid() const { return rig_.valid(); }
    void Initialize(bool overwrite);
    // Clears the rig: no data, an empty skeleton.
    void Clear();

    Skeleton& skeleton() { return rig_.skeleton(); }
    AnimationState& animationState() { return rig_.state(); }

    const std::string& animationName() const { return rig_.animationName(); }
    void SetAnimationName(std::string name) { rig_.SetAnimationName(std::move(name)); }
    bool loop() const { return rig_.loop(); }
    void SetLoop(bool loop) { rig_.SetLoop(loop); }
    float timeScale() const { return rig_.timeScale(); }
    void SetTimeScale(float scale);

    void Advance(float deltaSeconds);
    // Canvas units per rig unit (the canvas's referencePixelsPerUnit; 100 without a canvas).
    float UnitsPerRigUnit() const;
    // The drawn parts' bounding box in the RectTransform's local space (empty rect at the pivot for none).
    Rect LocalBounds();

    void Draw(Renderer2D& renderer, const UiDrawContext& context) override;
    bool AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;
    bool UsesUnscaledTime() const override { return rig_.unscaledTime(); }
    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Wake();
    std::string Owner() const;

    SkeletonRig rig_;
};

}  // namespace engine
