#pragma once
// Slot: where a Skeleton shows one attachment (a sprite part) on a bone, with a tint. The attachment is
// found by name in the skeleton's skin, then in the default skin; a name neither has shows nothing.
#include <string>
#include <string_view>

#include "platform/anim/SkeletonData.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

namespace engine {

class Bone;
class Skeleton;
class Sprite;

class Slot {
public:
    Slot(const SlotData& data, Bone& bone, Skeleton& skeleton);

    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone& bone() const { return *bone_; }

    Color color = Color::White();

    // Empty when nothing is attached.
    const std::string& attachmentName() const { return attachmentName_; }
    // nullptr when nothing is attached or the skins have no such attachment.
    const AttachmentData* attachment() const { return attachment_; }
    // Attaches by name (empty: nothing), looked up in the current skins.
    void SetAttachment(std::string_view attachmentName);
    void SetToSetupPose();

    // The attachment's sprite (resolved once, and again while it is missing, e.g. an atlas not yet loaded).
    Sprite* ResolveSprite() const;

private:
    friend class Skeleton;
    void Refresh();

    const SlotData* data_;
    Bone* bone_;
    Skeleton* skeleton_;
    std::string attachmentName_;
    const AttachmentData* attachment_ = nullptr;
    mutable Ref<Sprite> sprite_;
    mutable const AttachmentData* spriteFor_ = nullptr;
};

}  // namespace engine
