/*
 * Keeps a skeleton and its animation state matched to the rig data they were built from, and works
 * out the matrix and size of each drawn part. SetData only stores a reference; Initialize or the
 * next Advance finds that data_ and builtFor_ differ and rebuilds both objects through Build.
 * Initialize then replays the stored skin, flips, colour and track 0 animation on them.
 */
#include "platform/anim/SkeletonRig.h"

#include <fmt/format.h>

#include "platform/anim/SpriteQuad.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/RefField.h"

namespace engine {

SkeletonRig::SkeletonRig(std::function<void()> wake, std::function<std::string()> owner)
    : wake_(std::move(wake)),
      owner_(std::move(owner)),
      skeleton_(std::make_unique<Skeleton>()),
      state_(std::make_unique<AnimationState>()) {
    state_->changed = [this] {
        if (wake_) wake_();
    };
}

std::string SkeletonRig::OwnerName() const { return owner_ ? owner_() : std::string("Skeleton"); }

// False without data, so Advance also tests data_ before it rebuilds.
bool SkeletonRig::valid() const { return data_ && builtFor_ && builtFor_.Get() == data_.Get(); }

void SkeletonRig::DropIfDataGone() {
    if (builtFor_.WasDestroyed()) Build(nullptr);
}

void SkeletonRig::Build(const SkeletonData* data) {
    // A fresh state: entries of the old one point into the old data.
    auto state = std::make_unique<AnimationState>(data);
    // The new state needs its own hook, as the callback set in the constructor goes away with the
    // old state.
    state->changed = [this] {
        if (wake_) wake_();
    };
    state_ = std::move(state);
    skeleton_ = std::make_unique<Skeleton>(data);
    builtFor_ = Ref<SkeletonData>(const_cast<SkeletonData*>(data));
    Redraw::Request();
}

void SkeletonRig::Initialize(bool overwrite) {
    SkeletonData* data = data_.Get();
    // Without overwrite, a rig already built from this data keeps its playing tracks.
    if (!overwrite && valid()) return;
    Build(data);
    if (!data) return;
    if (!initialSkinName_.empty() && !skeleton_->SetSkin(initialSkinName_))
        Debug::LogWarning(fmt::format("{}: rig '{}' has no skin '{}'", OwnerName(), data->name(), initialSkinName_));
    skeleton_->SetFlipX(initialFlipX_);
    skeleton_->SetFlipY(initialFlipY_);
    skeleton_->SetColor(color_);
    if (!animationName_.empty()) state_->SetAnimation(0, animationName_, loop_);
    // A zero-length step followed by Apply poses the skeleton now, not at the first Advance.
    state_->Update(0.0f);
    state_->Apply(*skeleton_);
    if (wake_) wake_();
}

const std::string& SkeletonRig::animationName() const {
    if (const TrackEntry* current = state_->GetCurrent(0); current && !current->IsEmptyAnimation())
        return current->animationName();
    return animationName_;
}

void SkeletonRig::SetAnimationName(std::string animationName) {
    animationName_ = std::move(animationName);
    // Before a build the name is only stored, and Initialize plays it later.
    if (!valid()) return;
    if (animationName_.empty()) {
        state_->ClearTrack(0);
        skeleton_->SetToSetupPose();
        return;
    }
    state_->SetAnimation(0, animationName_, loop_);
}

void SkeletonRig::Advance(float deltaSeconds) {
    DropIfDataGone();
    if (!valid() && data_) Initialize(true);
    AnimationState* state = state_.get();
    Skeleton* skeleton = skeleton_.get();
    // With timeScale_ 0.5, a frame of 0.02 s moves the state by 0.01 s.
    state->Update(deltaSeconds * timeScale_);
    state->Apply(*skeleton);
}

Matrix4x4 SkeletonRig::PartMatrix(const Slot& slot, const AttachmentData& attachment) {
    const Bone& bone = slot.bone();
    Matrix4x4 boneMatrix;
    boneMatrix.m[0] = bone.a();
    boneMatrix.m[1] = bone.c();
    boneMatrix.m[4] = bone.b();
    boneMatrix.m[5] = bone.d();
    boneMatrix.m[12] = bone.worldX();
    boneMatrix.m[13] = bone.worldY();
    const Matrix4x4 local =
        Matrix4x4::TRS(Vector3(attachment.x, attachment.y, 0), Quaternion::Euler(0, 0, attachment.rotation),
                       Vector3(attachment.scaleX, attachment.scaleY, 1));
    // The attachment's offset applies first, then the bone: with a = d = 2, b = c = 0 and worldX
    // 3, an attachment at x = 1 lands at 2 * 1 + 3 = 5.
    return boneMatrix * local;
}

Vector2 SkeletonRig::PartSize(const Slot& /*slot*/, const AttachmentData& attachment, const Sprite* sprite) {
    Vector2 size = SpriteQuad::NaturalSize(sprite);
    // Each axis falls back alone: width 3 and height -1 on a 1 x 2 sprite give 3 x 2. Zero counts
    // as a given size.
    if (attachment.width >= 0) size.x = attachment.width;
    if (attachment.height >= 0) size.y = attachment.height;
    return size;
}

Sprite* SkeletonRig::ResolvePartSprite(const Slot& slot, const AttachmentData& attachment) {
    Sprite* sprite = slot.ResolveSprite();
    // insert reports true only for a name not yet in the set, and rebuilding does not empty it.
    if (!sprite && warnedSprites_.insert(attachment.sprite).second)
        Debug::LogWarning(
            fmt::format("{}: sprite '{}' for slot '{}' not found", OwnerName(), attachment.sprite, slot.name()));
    return sprite;
}

// Skin, flips and colour read here reach the skeleton only at the next build.
void SkeletonRig::Fields(FieldVisitor& visitor) {
    visitor.Field("skeletonData", data_);
    visitor.Field("initialSkinName", initialSkinName_);
    visitor.Field("animationName", animationName_);
    visitor.Field("loop", loop_);
    visitor.Field("timeScale", timeScale_);
    visitor.Field("unscaledTime", unscaledTime_);
    visitor.Field("initialFlipX", initialFlipX_);
    visitor.Field("initialFlipY", initialFlipY_);
    visitor.Field("color", color_);
}

}  // namespace engine
