/*
 * Shows a skeleton rig as a canvas graphic by passing data, settings and time on to rig_ and
 * turning each posed part into a textured quad. Work starts with Wake, which registers the
 * component with AnimationDriver; AdvanceAnimation then moves the rig, marks the vertices dirty
 * and answers whether more frames are needed. Draw and LocalBounds walk the parts with the same
 * scaling, so bounds and picture agree. Disabling or destroying the component calls the driver's
 * Sleep, without creating a driver just for that.
 */
#include "platform/anim/UiSkeletonAnimation.h"

#include <fmt/format.h>

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/SpriteQuad.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

UiSkeletonAnimation::UiSkeletonAnimation() : rig_([this] { Wake(); }, [this] { return Owner(); }) {}

UiSkeletonAnimation::~UiSkeletonAnimation() {
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

std::string UiSkeletonAnimation::Owner() const { return fmt::format("UiSkeletonAnimation on '{}'", name()); }

void UiSkeletonAnimation::Initialize(bool overwrite) {
    rig_.Initialize(overwrite);
    SetVerticesDirty();
}

void UiSkeletonAnimation::SetSkeletonData(SkeletonData* data) {
    rig_.SetData(data);
    // Before the component has awoken, only the data is stored; OnEnable builds the skeleton
    // later, when it finds data but no valid rig.
    if (HasAwoken() || isActiveAndEnabled()) Initialize(true);
}

void UiSkeletonAnimation::Clear() {
    rig_.SetData(nullptr);
    rig_.Initialize(true);
    SetVerticesDirty();
}

void UiSkeletonAnimation::SetTimeScale(float scale) {
    rig_.SetTimeScale(scale);
    Wake();
}

void UiSkeletonAnimation::Wake() {
    if (isActiveAndEnabled()) AnimationDriver::Instance().Wake(this);
}

void UiSkeletonAnimation::OnEnable() {
    MaskableGraphic::OnEnable();
    if (!valid() && rig_.data()) Initialize(true);
    Wake();
}

void UiSkeletonAnimation::OnDisable() {
    MaskableGraphic::OnDisable();
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

void UiSkeletonAnimation::OnDestroy() {
    if (auto* driver = AnimationDriver::IfExists()) driver->Sleep(this);
}

void UiSkeletonAnimation::Advance(float deltaSeconds) {
    // Advancing can raise animation events whose handlers may destroy this component; self then
    // tests false and no member is touched.
    const Ref<UiSkeletonAnimation> self(this);
    rig_.Advance(deltaSeconds);
    if (self) SetVerticesDirty();
}

bool UiSkeletonAnimation::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    if (!isActiveAndEnabled()) return false;
    const Ref<UiSkeletonAnimation> self(this);
    Advance(rig_.unscaledTime() ? unscaledDeltaTime : deltaTime);
    if (!self) return false;
    // At time scale 0 the pose cannot change, so no more frames are asked for; SetTimeScale wakes
    // the component again.
    if (rig_.timeScale() == 0.0f) return false;
    return !rig_.state().IsIdle();
}

float UiSkeletonAnimation::UnitsPerRigUnit() const {
    const Canvas* host = canvas();
    return host ? host->referencePixelsPerUnit() : 100.0f;
}

Rect UiSkeletonAnimation::LocalBounds() {
    // At 100 units per rig unit, a part 0.5 wide spans 50 canvas units.
    const Matrix4x4 scale = Matrix4x4::Scale(Vector3(UnitsPerRigUnit(), UnitsPerRigUnit(), 1));
    bool any = false;
    Vector2 lo, hi;
    rig_.ForEachPart(
        [&](const Slot&, const AttachmentData&, Sprite* sprite, const Matrix4x4& part, Vector2 size, Color) {
            Vector3 corners[4];
            SpriteQuad::Corners(sprite, scale * part, size, corners);
            for (const Vector3& c : corners) {
                const Vector2 p(c.x, c.y);
                // The first corner seeds both limits; starting from (0, 0) would stretch the box
                // to the pivot.
                lo = any ? Vector2::Min(lo, p) : p;
                hi = any ? Vector2::Max(hi, p) : p;
                any = true;
            }
        });
    return any ? Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y) : Rect();
}

void UiSkeletonAnimation::Draw(Renderer2D& renderer, const UiDrawContext& context) {
    const RectTransform* rect = rectTransform();
    if (!rect) return;
    const Color tint = DrawColor(context);
    if (tint.a <= 0.0f) return;
    const Matrix4x4 scale = Matrix4x4::Scale(Vector3(UnitsPerRigUnit(), UnitsPerRigUnit(), 1));
    rig_.ForEachPart(
        [&](const Slot&, const AttachmentData&, Sprite* sprite, const Matrix4x4& part, Vector2 size, Color color) {
            Texture* texture = sprite->texture();
            if (!texture) return;
            Vector3 corners[4];
            SpriteQuad::Corners(sprite, scale * part, size, corners);
            Vector2 uv[4];
            SpriteQuad::Uvs(sprite, uv);
            const Color drawn = tint * color;
            Vertex2D vertices[4];
            for (int i = 0; i < 4; ++i) vertices[i] = Vertex2D{{corners[i].x, corners[i].y}, drawn, uv[i]};
            // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2.
            static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
            context.DrawLocalGeometry(renderer, *rect, texture, std::span<const Vertex2D>(vertices, 4),
                                      std::span<const int>(indices, 6));
        });
}

void UiSkeletonAnimation::Fields(FieldVisitor& visitor) {
    MaskableGraphic::Fields(visitor);
    rig_.Fields(visitor);
}

}  // namespace engine
