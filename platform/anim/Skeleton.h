#pragma once
// Skeleton: the live pose of one SkeletonData — bones, slots in draw order, the skin, a tint and flips.
// Owned by a SkeletonAnimation (or by whoever builds one); not copyable, as bones and slots point at each
// other. The data must outlive the skeleton.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Bone.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Slot.h"
#include "platform/store/Math.h"

namespace engine {

class Skeleton {
public:
    // An empty skeleton (no bones), or one in the setup pose of data.
    explicit Skeleton(const SkeletonData* data = nullptr);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData* data() const { return data_; }
    const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }
    const std::vector<std::unique_ptr<Slot>>& slots() const { return slots_; }
    // Back to front.
    const std::vector<Slot*>& drawOrder() const { return drawOrder_; }
    Bone* rootBone() const { return bones_.empty() ? nullptr : bones_.front().get(); }

    Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name) const;
    int FindBoneIndex(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;

    // "" is the default skin. Slots keep their attachment names, now looked up in the new skin first.
    // false (and no change) for a skin the data does not have.
    bool SetSkin(std::string_view skinName);
    // A skin built at run time (not in the data), kept by the skeleton until another skin is set; looked
    // up like a data skin (then the default skin). skinName() reads its name.
    void SetSkin(SkinData skin);
    const SkinData* customSkin() const { return customSkin_.get(); }
    const std::string& skinName() const { return skinName_; }
    // In the current skin, else the default skin; nullptr when neither has it.
    const AttachmentData* GetAttachment(int slotIndex, std::string_view attachmentName) const;
    // false for an unknown slot; an unknown attachment name shows nothing.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // Tints every slot (multiplied with the slot's own colour).
    Color color() const { return color_; }
    void SetColor(Color color);
    float r() const { return color_.r; }
    float g() const { return color_.g; }
    float b() const { return color_.b; }
    float a() const { return color_.a; }
    void SetA(float alpha) { SetColor(Color(color_.r, color_.g, color_.b, alpha)); }

    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip);
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip);

private:
    const SkeletonData* data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<Slot*> drawOrder_;
    std::string skinName_;
    std::unique_ptr<SkinData> customSkin_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
