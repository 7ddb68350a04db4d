/*
 * Builds the live bones and slots of a rig from its SkeletonData, then keeps skin, attachments,
 * tint and flips on top of them. Slots refer to bones by reference and to this skeleton, so bones
 * are built first and both are held by pointer. A skin change refreshes each slot, while a flip
 * recomputes the world transforms. Changes to what is shown end in a redraw request.
 */
#include "platform/anim/Skeleton.h"

#include "platform/anim/SkeletonData.h"
#include "platform/engine/Redraw.h"

namespace engine {

Skeleton::Skeleton(const SkeletonData* data) : data_(data) {
    if (!data_) return;
    bones_.reserve(data_->bones().size());
    for (const BoneData& b : data_->bones()) {
        // A parent is linked only if it is already built: with three bones made, parent 2 is
        // found, while 3 or -1 gives no parent.
        Bone* parent = b.parent >= 0 && b.parent < static_cast<int>(bones_.size()) ? bones_[b.parent].get() : nullptr;
        bones_.push_back(std::make_unique<Bone>(b, parent));
    }
    slots_.reserve(data_->slots().size());
    for (const SlotData& s : data_->slots()) {
        slots_.push_back(std::make_unique<Slot>(s, *bones_[s.bone], *this));
        drawOrder_.push_back(slots_.back().get());
    }
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) const {
    const int index = FindBoneIndex(name);
    return index >= 0 ? bones_[index].get() : nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) const {
    const int index = FindSlotIndex(name);
    return index >= 0 ? slots_[index].get() : nullptr;
}

int Skeleton::FindBoneIndex(std::string_view name) const { return data_ ? data_->FindBone(name) : -1; }
int Skeleton::FindSlotIndex(std::string_view name) const { return data_ ? data_->FindSlot(name) : -1; }

bool Skeleton::SetSkin(std::string_view skinName) {
    if (!data_) return false;
    // The empty name and "default" are accepted even if the data lists no such skin.
    if (!skinName.empty() && skinName != "default" && !data_->FindSkin(skinName)) return false;
    // Both spellings of the default skin are stored as the empty string, which lets GetAttachment
    // go straight to the default skin.
    skinName_ = skinName == "default" ? std::string() : std::string(skinName);
    customSkin_.reset();
    for (auto& slot : slots_) slot->Refresh();
    Redraw::Request();
    return true;
}

void Skeleton::SetSkin(SkinData skin) {
    // Slots point into the skin they read: every one is refreshed before the old skin goes.
    auto previous = std::move(customSkin_);
    customSkin_ = std::make_unique<SkinData>(std::move(skin));
    skinName_ = customSkin_->name;
    for (auto& slot : slots_) slot->Refresh();
    Redraw::Request();
}

const AttachmentData* Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const {
    if (!data_) return nullptr;
    // A custom skin hides the named one: on a miss the search goes on to the default skin, without
    // trying skinName_ in the data.
    if (customSkin_) {
        if (const AttachmentData* a = customSkin_->Find(slotIndex, attachmentName)) return a;
    } else if (!skinName_.empty())
        if (const SkinData* skin = data_->FindSkin(skinName_))
            if (const AttachmentData* a = skin->Find(slotIndex, attachmentName)) return a;
    if (const SkinData* skin = data_->defaultSkin()) return skin->Find(slotIndex, attachmentName);
    return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    slot->SetAttachment(attachmentName);
    Redraw::Request();
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : bones_) bone->SetToSetupPose();
    Redraw::Request();
}

void Skeleton::SetSlotsToSetupPose() {
    // The draw order is rebuilt from slots_, so any reordering is undone along with the slots' own
    // state.
    drawOrder_.clear();
    for (auto& slot : slots_) {
        slot->SetToSetupPose();
        drawOrder_.push_back(slot.get());
    }
    Redraw::Request();
}

void Skeleton::UpdateWorldTransform() {
    // bones_ holds a linked parent before its children, so the parent is already up to date when
    // its child's turn comes.
    for (auto& bone : bones_) bone->UpdateWorldTransform(flipX_, flipY_);
}

void Skeleton::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    Redraw::Request();
}

void Skeleton::SetFlipX(bool flip) {
    if (flip == flipX_) return;
    flipX_ = flip;
    UpdateWorldTransform();
    Redraw::Request();
}

void Skeleton::SetFlipY(bool flip) {
    if (flip == flipY_) return;
    flipY_ = flip;
    UpdateWorldTransform();
    Redraw::Request();
}

}  // namespace engine
