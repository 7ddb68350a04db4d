#pragma once
// Bone: one joint of a Skeleton. x, y, rotation, scaleX, scaleY are its local pose relative to its
// parent (animations write them; code may too, after the animation state has been applied). The world
// values are in the skeleton's space (the SkeletonAnimation's local space) and are only as fresh as the
// last Skeleton::UpdateWorldTransform.
#include <string>

#include "platform/anim/SkeletonData.h"
#include "platform/store/Math.h"

namespace engine {

class Bone {
public:
    Bone(const BoneData& data, Bone* parent);

    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone* parent() const { return parent_; }

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    void SetToSetupPose();

    // The world (skeleton space) affine transform: [a b; c d] and the translation.
    float a() const { return a_; }
    float b() const { return b_; }
    float c() const { return c_; }
    float d() const { return d_; }
    float worldX() const { return worldX_; }
    float worldY() const { return worldY_; }
    // Degrees of the bone's local x axis in skeleton space.
    float WorldRotationX() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
    Vector2 LocalToWorld(Vector2 local) const;
    Vector2 WorldToLocal(Vector2 world) const;

    // Computes the world transform from the parent's (already updated) one; flip mirrors a root bone.
    void UpdateWorldTransform(bool flipX, bool flipY);

private:
    const BoneData* data_;
    Bone* parent_;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
};

}  // namespace engine
