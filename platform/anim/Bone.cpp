/*
 * Turns a bone's local pose into a skeleton-space affine transform and maps points through it both
 * ways. Setup data seeds the local pose, and UpdateWorldTransform combines that pose with the
 * parent's matrix. Parents must therefore be updated before their children.
 */
#include "platform/anim/Bone.h"

#include <cmath>

namespace engine {

// Keeps a pointer to data, so the BoneData must outlive the bone.
Bone::Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

void Bone::UpdateWorldTransform(bool flipX, bool flipY) {
    const float radians = rotation * Mathf::Deg2Rad;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float la = cosine * scaleX, lb = -sine * scaleY, lc = sine * scaleX, ld = cosine * scaleY;
    if (!parent_) {
        // Flipping negates a whole output row here at the root; children inherit it through the
        // parent matrix.
        const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
        a_ = la * fx;
        b_ = lb * fx;
        c_ = lc * fy;
        d_ = ld * fy;
        worldX_ = x * fx;
        worldY_ = y * fy;
        return;
    }
    const Bone& p = *parent_;
    worldX_ = p.a_ * x + p.b_ * y + p.worldX_;
    worldY_ = p.c_ * x + p.d_ * y + p.worldY_;
    a_ = p.a_ * la + p.b_ * lc;
    b_ = p.a_ * lb + p.b_ * ld;
    c_ = p.c_ * la + p.d_ * lc;
    d_ = p.c_ * lb + p.d_ * ld;
}

float Bone::WorldRotationX() const { return std::atan2(c_, a_) * Mathf::Rad2Deg; }
float Bone::WorldScaleX() const { return std::sqrt(a_ * a_ + c_ * c_); }
float Bone::WorldScaleY() const { return std::sqrt(b_ * b_ + d_ * d_); }

Vector2 Bone::LocalToWorld(Vector2 local) const {
    return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_};
}

Vector2 Bone::WorldToLocal(Vector2 world) const {
    const float det = a_ * d_ - b_ * c_;
    // A collapsed matrix, such as one with scaleX 0, has no inverse.
    if (std::fabs(det) < 1e-12f) return {};
    const float x = world.x - worldX_, y = world.y - worldY_;
    return {(d_ * x - b_ * y) / det, (a_ * y - c_ * x) / det};
}

}  // namespace engine
