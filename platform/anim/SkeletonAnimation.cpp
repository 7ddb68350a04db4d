/*
 * Puts a SkeletonRig on a game object and connects it to the frame driver and the renderer. While
 * awake, the driver calls AdvanceAnimation, which picks a clock, advances the rig and reports
 * whether more frames are needed. Render and bounds walk the same rig parts, each placed by the
 * object's world matrix. Changes that can restart motion go through Wake.
 */
#include "platform/anim/SkeletonAnimation.h"

#include <fmt/format.h>

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SpriteQuad.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"

namespace engine {

// The rig calls back into this component to wake it and to get a name for its messages.
SkeletonAnimation::SkeletonAnimation() : rig_([this] { Wake(); }, [this] { return Owner(); }) {}

SkeletonAnimation::~SkeletonAnimation() {
    // IfExists is used in place of Instance so that teardown does not have to create a driver just
    // to leave it.
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

std::string SkeletonAnimation::Owner() const { return fmt::format("SkeletonAnimation on '{}'", name()); }

void SkeletonAnimation::Initialize(bool overwrite) { rig_.Initialize(overwrite); }

void SkeletonAnimation::SetSkeletonData(SkeletonData* data) {
    rig_.SetData(data);
    // Before the component has awoken or become active the data is merely stored, and OnEnable
    // builds from it.
    if (HasAwoken() || isActiveAndEnabled()) Initialize(true);
}

void SkeletonAnimation::SetTimeScale(float scale) {
    rig_.SetTimeScale(scale);
    Wake();
}

void SkeletonAnimation::SetUnscaledTime(bool unscaled) {
    rig_.SetUnscaledTime(unscaled);
    Wake();
}

void SkeletonAnimation::Wake() {
    // A wake while inactive is dropped, as OnEnable wakes the component again.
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
    // Advancing can run user callbacks that destroy this component, so members are touched
    // afterwards only if the reference still holds.
    const Ref<SkeletonAnimation> self(this);
    rig_.Advance(deltaSeconds);
    if (self) Redraw::Request();
}

bool SkeletonAnimation::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    if (!isActiveAndEnabled()) return false;
    const Ref<SkeletonAnimation> self(this);
    Advance(rig_.unscaledTime() ? unscaledDeltaTime : deltaTime);
    if (!self) return false;
    // At time scale zero nothing would move, so no more frames are asked for; SetTimeScale wakes
    // the component again.
    if (rig_.timeScale() == 0.0f) return false;
    return !rig_.state().IsIdle();
}

Bounds SkeletonAnimation::bounds() const {
    const Vector3 origin = transform()->position();
    bool any = false;
    Bounds b(origin, Vector3());
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    rig_.ForEachPart(
        [&](const Slot&, const AttachmentData&, Sprite* sprite, const Matrix4x4& part, Vector2 size, Color) {
            Vector3 corners[4];
            SpriteQuad::Corners(sprite, toWorld * part, size, corners);
            for (const Vector3& c : corners) {
                // The first corner replaces the starting box. Parts spanning x 5 to 7 on an object
                // at 0 thus give 5 to 7, not 0 to 7; with no parts, an empty box at the object's
                // position remains.
                if (!any) b = Bounds(c, Vector3());
                any = true;
                b.Encapsulate(c);
            }
        });
    return b;
}

void SkeletonAnimation::Render(Renderer2D& renderer, const Camera& camera) {
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    rig_.ForEachPart([&](const Slot&, const AttachmentData&, Sprite* sprite, const Matrix4x4& part, Vector2 size,
                         Color color) { SpriteQuad::Draw(renderer, camera, sprite, toWorld * part, size, color); });
}

void SkeletonAnimation::Fields(FieldVisitor& visitor) {
    Renderer::Fields(visitor);
    rig_.Fields(visitor);
}

}  // namespace engine
