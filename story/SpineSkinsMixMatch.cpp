/*
 * Looks the named skin up in the rig's data, merges it into a skin that this component owns and
 * shows the result; the rig's own skins are only read.
 */
#include "story/SpineSkinsMixMatch.h"

#include <fmt/format.h>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

void SpineSkinsMixMatch::Awake() {
    skeletonAnimator = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
}

void SpineSkinsMixMatch::ChangeSkin(const std::string& newSkin) {
    engine::SkeletonAnimation* rig = skeletonAnimator.Get();
    if (!rig || !rig->valid()) return;
    const engine::SkinData* skin = rig->skeletonData()->FindSkin(newSkin);
    if (!skin) {
        engine::Debug::LogWarning(fmt::format("SpineSkinsMixMatch on {}: the rig has no skin \"{}\"; nothing changes",
                                              gameObject()->name(), newSkin));
        return;
    }
    // Made once and kept, since a new skin for each call would lose the parts gathered before: a
    // hat skin followed by a coat skin shows both.
    if (!customSkin) {
        customSkin = std::make_unique<engine::SkinData>();
        customSkin->name = kCustomSkinName;
    }
    customSkin->CopyAttachmentsFrom(*skin);
    rig->skeleton().SetSkin(*customSkin);
    rig->skeleton().SetSlotsToSetupPose();
}
