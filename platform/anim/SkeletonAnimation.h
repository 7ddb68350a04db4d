#pragma once
// SkeletonAnimation: shows a rig (SkeletonData) on its game object and plays its animations by name.
// A world renderer: its parts are drawn by the cameras like sprites (sorted as one renderer by its
// sortingLayer / sortingOrder), each slot in draw order, in the object's local space.
//
//     auto* hero = go->AddComponent<SkeletonAnimation>();
//     hero->SetSkeletonData(Resources::Load<SkeletonData>("Rigs/Hero"));
//     TrackEntry* walk = hero->animationState().SetAnimation(0, "walk", true);
//     walk->complete.Add([](TrackEntry&) { ... });
//
// - Serialized: skeletonData ("@Rigs/Hero"), initialSkinName, animationName + loop (played on track 0
//   when the component starts), timeScale, unscaledTime, initialFlipX/Y, color.
// - skeleton() and animationState() are rebuilt when the data changes (SetSkeletonData, or the first
//   enable): references to them, their bones, slots and entries do not survive that.
// - Advanced by AnimationDriver while its state is not idle (see AnimationState::IsIdle); a skeleton that
//   holds a finished pose costs nothing. Anything set on the animation state wakes it.
#include <string>
#include <string_view>

#include "platform/anim/AnimationState.h"
#include "platform/anim/FrameAnimated.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonRig.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace engine {

class SkeletonData;

class SkeletonAnimation : public Renderer, public FrameAnimated {
public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    SkeletonData* skeletonData() const { return rig_.data(); }
    // Rebuilds skeleton and animation state for the new data (initial skin, flips and animationName apply).
    void SetSkeletonData(SkeletonData* data);
    // Has data and a skeleton built from it.
    bool valid() const { return rig_.valid(); }
    // Builds skeleton and state if not yet built (or always with overwrite).
    void Initialize(bool overwrite);

    Skeleton& skeleton() { return rig_.skeleton(); }
    AnimationState& animationState() { return rig_.state(); }

    const std::string& initialSkinName() const { return rig_.initialSkinName(); }
    void SetInitialSkinName(std::string skin) { rig_.SetInitialSkinName(std::move(skin)); }
    // The animation on track 0. Setting it plays it (with `loop`); "" clears the track.
    const std::string& animationName() const { return rig_.animationName(); }
    void SetAnimationName(std::string name) { rig_.SetAnimationName(std::move(name)); }
    bool loop() const { return rig_.loop(); }
    void SetLoop(bool loop) { rig_.SetLoop(loop); }
    float timeScale() const { return rig_.timeScale(); }
    void SetTimeScale(float scale);
    bool unscaledTime() const { return rig_.unscaledTime(); }
    void SetUnscaledTime(bool unscaled);

    // Advances the animation by deltaSeconds now and poses the skeleton (as the driver does each frame).
    void Advance(float deltaSeconds);

    Bounds bounds() const override;
    void Render(Renderer2D& renderer, const Camera& camera) override;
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

    // NOTE: mutable because bounds() (const) walks the parts, which may drop a rig whose data is gone.
    mutable SkeletonRig rig_;
};

}  // namespace engine
