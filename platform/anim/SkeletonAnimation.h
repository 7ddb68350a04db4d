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
#include <set>
#include <string>
#include <string_view>

#include "platform/anim/AnimationState.h"
#include "platform/anim/FrameAnimated.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace engine {

class SkeletonData;

class SkeletonAnimation : public Renderer, public FrameAnimated {
public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    SkeletonData* skeletonData() const { return data_.Get(); }
    // Rebuilds skeleton and animation state for the new data (initial skin, flips and animationName apply).
    void SetSkeletonData(SkeletonData* data);
    // Has data and a skeleton built from it.
    bool valid() const;
    // Builds skeleton and state if not yet built (or always with overwrite).
    void Initialize(bool overwrite);

    Skeleton& skeleton() {
        DropIfDataGone();
        return *skeleton_;
    }
    AnimationState& animationState() {
        DropIfDataGone();
        return *state_;
    }

    const std::string& initialSkinName() const { return initialSkinName_; }
    void SetInitialSkinName(std::string skin) { initialSkinName_ = std::move(skin); }
    // The animation on track 0. Setting it plays it (with `loop`); "" clears the track.
    const std::string& animationName() const;
    void SetAnimationName(std::string name);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled);

    // Advances the animation by deltaSeconds now and poses the skeleton (as the driver does each frame).
    void Advance(float deltaSeconds);

    Bounds bounds() const override;
    void Render(Renderer2D& renderer, const Camera& camera) override;
    bool AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;
    bool UsesUnscaledTime() const override { return unscaledTime_; }
    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Wake();
    // The data was destroyed behind our back (a cache cleared): fall back to an empty skeleton.
    void DropIfDataGone();
    void Build(const SkeletonData* data);
    Matrix4x4 PartMatrix(const Slot& slot, const AttachmentData& attachment) const;
    Vector2 PartSize(const Slot& slot, const AttachmentData& attachment) const;

    Ref<SkeletonData> data_;
    std::string initialSkinName_;
    std::string animationName_;
    bool loop_ = true;
    float timeScale_ = 1.0f;
    bool unscaledTime_ = false;
    bool initialFlipX_ = false;
    bool initialFlipY_ = false;
    Color color_ = Color::White();

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    Ref<SkeletonData> builtFor_;
    mutable std::set<std::string, std::less<>> warnedSprites_;
};

}  // namespace engine
