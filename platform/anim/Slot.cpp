/*
 * Ties a slot's attachment name to an entry in the skeleton's skins and caches the sprite drawn
 * for it.
 */
#include "platform/anim/Slot.h"

#include "platform/anim/Skeleton.h"
#include "platform/anim/SpriteReference.h"
#include "platform/render/Sprite.h"

namespace engine {

Slot::Slot(const SlotData& data, Bone& bone, Skeleton& skeleton) : data_(&data), bone_(&bone), skeleton_(&skeleton) {}

void Slot::SetAttachment(std::string_view attachmentName) {
    // A name that found nothing last time is looked up again, since the skins may have it by now.
    if (attachmentName == attachmentName_ && (attachment_ || attachmentName.empty())) return;
    attachmentName_ = std::string(attachmentName);
    Refresh();
}

void Slot::Refresh() {
    attachment_ = attachmentName_.empty() ? nullptr : skeleton_->GetAttachment(data_->index, attachmentName_);
}

void Slot::SetToSetupPose() {
    color = data_->color;
    attachmentName_ = data_->attachmentName;
    Refresh();
}

Sprite* Slot::ResolveSprite() const {
    if (!attachment_) return nullptr;
    if (Sprite* pinned = attachment_->pinned.Get()) return pinned;
    // The cache counts only for the attachment it was filled for; changing attachment forces a new
    // lookup.
    if (spriteFor_ == attachment_)
        if (Sprite* sprite = sprite_.Get()) return sprite;
    spriteFor_ = attachment_;
    sprite_ = Ref<Sprite>(SpriteReference::Resolve(attachment_->sprite));
    return sprite_.Get();
}

}  // namespace engine
