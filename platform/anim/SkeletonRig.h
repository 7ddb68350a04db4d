#pragma once
// SkeletonRig: the part shared by every component that shows a rig (SkeletonData): the skeleton and the
// animation state built from the data, the serialized start-up settings (skin, flips, tint, the animation
// played on track 0), advancing by a frame, and the parts to draw in rig space. The world renderer
// (SkeletonAnimation) and the UI graphic (UiSkeletonAnimation) each own one and draw its parts their way.
//
// - skeleton() and state() are rebuilt when the data changes (Initialize): references to them, their
//   bones, slots and entries do not survive that.
// - Any change to the state calls the wake callback given at construction (the owner asks the driver
//   for frames); so does a rebuild.
// - Data destroyed behind the rig's back (a cache cleared) reads as an empty skeleton.
// - ForEachPart visits the visible parts in draw order: the slot, its attachment, its sprite (never
//   null), the part's rig-space matrix (bone × attachment offset) and size, and its colour (tint × slot).
//   A part whose sprite cannot be found is skipped, with one warning per sprite name.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Slot.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

namespace engine {

class FieldVisitor;
class Sprite;

class SkeletonRig {
public:
    // wake: called on every change of the state; owner: the text that opens warning lines
    // ("SkeletonAnimation on 'Hero'"), asked only when there is something to warn about.
    SkeletonRig(std::function<void()> wake, std::function<std::string()> owner);

    SkeletonData* data() const { return data_.Get(); }
    void SetData(SkeletonData* data) { data_ = Ref<SkeletonData>(data); }
    bool valid() const;
    // Builds skeleton and state for the data if not yet built (or always with overwrite).
    void Initialize(bool overwrite);
    void DropIfDataGone();

    Skeleton& skeleton() {
        DropIfDataGone();
        return *skeleton_;
    }
    AnimationState& state() {
        DropIfDataGone();
        return *state_;
    }
    const AnimationState& state() const { return *state_; }

    const std::string& initialSkinName() const { return initialSkinName_; }
    void SetInitialSkinName(std::string skin) { initialSkinName_ = std::move(skin); }
    const std::string& animationName() const;
    void SetAnimationName(std::string name);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // Advances the state by deltaSeconds (× timeScale) and poses the skeleton. The owner may be destroyed
    // by an animation event handler: check it after the call.
    void Advance(float deltaSeconds);

    template <class Visit>
    void ForEachPart(Visit&& visit) {
        DropIfDataGone();
        const Color tint = skeleton_->color();
        if (tint.a <= 0.0f) return;
        for (const Slot* slot : skeleton_->drawOrder()) {
            const AttachmentData* attachment = slot->attachment();
            if (!attachment) continue;
            const Color color = tint * slot->color;
            if (color.a <= 0.0f) continue;
            Sprite* sprite = ResolvePartSprite(*slot, *attachment);
            if (!sprite) continue;
            visit(*slot, *attachment, sprite, PartMatrix(*slot, *attachment), PartSize(*slot, *attachment, sprite),
                  color);
        }
    }
    // The part's matrix in rig space (bone × attachment offset, rotation and scale).
    static Matrix4x4 PartMatrix(const Slot& slot, const AttachmentData& attachment);
    static Vector2 PartSize(const Slot& slot, const AttachmentData& attachment, const Sprite* sprite);

    // The serialized settings, under the names scene documents use.
    void Fields(FieldVisitor& visitor);

private:
    void Build(const SkeletonData* data);
    std::string OwnerName() const;
    Sprite* ResolvePartSprite(const Slot& slot, const AttachmentData& attachment);

    std::function<void()> wake_;
    std::function<std::string()> owner_;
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
    std::set<std::string, std::less<>> warnedSprites_;
};

}  // namespace engine
