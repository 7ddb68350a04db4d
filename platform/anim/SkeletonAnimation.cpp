#include "platform/anim/SkeletonAnimation.h"

#include <fmt/format.h>

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SpriteQuad.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation()
    : skeleton_(std::make_unique<Skeleton>()), state_(std::make_unique<AnimationState>()) {
    state_->changed = [this] { Wake(); };
}

SkeletonAnimation::~SkeletonAnimation() {
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

bool SkeletonAnimation::valid() const { return data_ && builtFor_ && builtFor_.Get() == data_.Get(); }

void SkeletonAnimation::DropIfDataGone() {
    if (builtFor_.WasDestroyed()) Build(nullptr);
}

void SkeletonAnimation::Build(const SkeletonData* data) {
    // A fresh state: entries of the old one point into the old data.
    auto state = std::make_unique<AnimationState>(data);
    state->changed = [this] { Wake(); };
    state_ = std::move(state);
    skeleton_ = std::make_unique<Skeleton>(data);
    builtFor_ = Ref<SkeletonData>(const_cast<SkeletonData*>(data));
    Redraw::Request();
}

void SkeletonAnimation::Initialize(bool overwrite) {
    SkeletonData* data = data_.Get();
    if (!overwrite && valid()) return;
    Build(data);
    if (!data) return;
    if (!initialSkinName_.empty() && !skeleton_->SetSkin(initialSkinName_))
        Debug::LogWarning(fmt::format("SkeletonAnimation on '{}': rig '{}' has no skin '{}'", name(), data->name(),
                                      initialSkinName_));
    skeleton_->SetFlipX(initialFlipX_);
    skeleton_->SetFlipY(initialFlipY_);
    skeleton_->SetColor(color_);
    if (!animationName_.empty()) state_->SetAnimation(0, animationName_, loop_);
    state_->Update(0.0f);
    state_->Apply(*skeleton_);
    Wake();
}

void SkeletonAnimation::SetSkeletonData(SkeletonData* data) {
    data_ = Ref<SkeletonData>(data);
    if (HasAwoken() || isActiveAndEnabled()) Initialize(true);
}

const std::string& SkeletonAnimation::animationName() const {
    if (const TrackEntry* current = state_->GetCurrent(0); current && !current->IsEmptyAnimation())
        return current->animationName();
    return animationName_;
}

void SkeletonAnimation::SetAnimationName(std::string animationName) {
    animationName_ = std::move(animationName);
    if (!valid()) return;
    if (animationName_.empty()) {
        state_->ClearTrack(0);
        skeleton_->SetToSetupPose();
        return;
    }
    state_->SetAnimation(0, animationName_, loop_);
}

void SkeletonAnimation::SetTimeScale(float scale) {
    timeScale_ = scale;
    Wake();
}

void SkeletonAnimation::SetUnscaledTime(bool unscaled) {
    unscaledTime_ = unscaled;
    Wake();
}

void SkeletonAnimation::Wake() {
    if (isActiveAndEnabled()) AnimationDriver::Instance().Wake(this);
}

void SkeletonAnimation::OnEnable() {
    Renderer::OnEnable();
    if (!valid()) Initialize(true);
    Wake();
}

void SkeletonAnimation::OnDisable() {
    Renderer::OnDisable();
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

void SkeletonAnimation::OnDestroy() {
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

void SkeletonAnimation::Advance(float deltaSeconds) {
    DropIfDataGone();
    if (!valid() && data_) Initialize(true);
    // The state may be replaced by a handler (SetSkeletonData); keep it alive for this call.
    AnimationState* state = state_.get();
    Skeleton* skeleton = skeleton_.get();
    const Ref<SkeletonAnimation> self(this);
    state->Update(deltaSeconds * timeScale_);
    state->Apply(*skeleton);
    if (self) Redraw::Request();
}

bool SkeletonAnimation::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    if (!isActiveAndEnabled()) return false;
    const Ref<SkeletonAnimation> self(this);
    Advance(unscaledTime_ ? unscaledDeltaTime : deltaTime);
    if (!self) return false;
    if (timeScale_ == 0.0f) return false;
    return !state_->IsIdle();
}

Matrix4x4 SkeletonAnimation::PartMatrix(const Slot& slot, const AttachmentData& attachment) const {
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
    return transform()->localToWorldMatrix() * boneMatrix * local;
}

Vector2 SkeletonAnimation::PartSize(const Slot& slot, const AttachmentData& attachment) const {
    Vector2 size = SpriteQuad::NaturalSize(slot.ResolveSprite());
    if (attachment.width >= 0) size.x = attachment.width;
    if (attachment.height >= 0) size.y = attachment.height;
    return size;
}

Bounds SkeletonAnimation::bounds() const {
    const Vector3 origin = transform()->position();
    if (builtFor_.WasDestroyed()) return Bounds(origin, Vector3());
    bool any = false;
    Bounds b(origin, Vector3());
    for (const Slot* slot : skeleton_->drawOrder()) {
        const AttachmentData* attachment = slot->attachment();
        Sprite* sprite = attachment ? slot->ResolveSprite() : nullptr;
        if (!sprite) continue;
        Vector3 corners[4];
        SpriteQuad::Corners(sprite, PartMatrix(*slot, *attachment), PartSize(*slot, *attachment), corners);
        for (const Vector3& c : corners) {
            if (!any) b = Bounds(c, Vector3());
            any = true;
            b.Encapsulate(c);
        }
    }
    return b;
}

void SkeletonAnimation::Render(Renderer2D& renderer, const Camera& camera) {
    DropIfDataGone();
    const Color tint = skeleton_->color();
    if (tint.a <= 0.0f) return;
    for (const Slot* slot : skeleton_->drawOrder()) {
        const AttachmentData* attachment = slot->attachment();
        if (!attachment) continue;
        const Color color = tint * slot->color;
        if (color.a <= 0.0f) continue;
        Sprite* sprite = slot->ResolveSprite();
        if (!sprite) {
            if (warnedSprites_.insert(attachment->sprite).second)
                Debug::LogWarning(fmt::format("SkeletonAnimation on '{}': sprite '{}' for slot '{}' not found", name(),
                                              attachment->sprite, slot->name()));
            continue;
        }
        SpriteQuad::Draw(renderer, camera, sprite, PartMatrix(*slot, *attachment), PartSize(*slot, *attachment), color);
    }
}

void SkeletonAnimation::Fields(FieldVisitor& visitor) {
    Renderer::Fields(visitor);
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
