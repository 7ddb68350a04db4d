/*
 * Changes skins by name through Internal_ChangeSkin, where the immediate, delayed and
 * condition-based calls all end. Awake caches the rig they use, and delayed_ holds the latest
 * delayed change so that OnDestroy can kill it.
 */
#include "story/SpineSkinsChanger.h"

#include <fmt/format.h>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"

void SpineSkinsChanger::Awake() {
    skeleton = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
}

void SpineSkinsChanger::OnDestroy() { engine::Tasks::Kill(delayed_); }

void SpineSkinsChanger::ChangeSkin() { Internal_ChangeSkin(skinToApply); }

void SpineSkinsChanger::ChangeSkin(const std::string& newSkin) {
    // The lambda takes the reference and the name as parameters instead of capturing them: a
    // coroutine copies its parameters into its frame, while captures would die with the temporary
    // lambda at the end of this statement.
    delayed_ = engine::Tasks::Run([](engine::Ref<SpineSkinsChanger> self, std::string skin) -> engine::TaskRoutine {
        co_await engine::Tasks::WaitFrame();
        co_await engine::Tasks::WaitFrame();
        if (SpineSkinsChanger* changer = self.Get()) changer->Internal_ChangeSkin(skin);
    }(engine::Ref<SpineSkinsChanger>(this), newSkin));
}

void SpineSkinsChanger::ChangeSkinNoDelay(const std::string& newSkin) { Internal_ChangeSkin(newSkin); }

void SpineSkinsChanger::Internal_ChangeSkin(const std::string& newSkin) {
    engine::SkeletonAnimation* rig = skeleton.Get();
    if (!rig || !rig->valid()) return;
    if (!rig->skeleton().SetSkin(newSkin)) {
        engine::Debug::LogWarning(fmt::format("SpineSkinsChanger on {}: the rig has no skin \"{}\"; the skin stays",
                                              gameObject()->name(), newSkin));
        return;
    }
    // Without the reset, slots could go on showing attachments of the previous skin.
    rig->skeleton().SetSlotsToSetupPose();
}

void SpineSkinsChanger::ChangeSkinBaseOnCondition(const std::string& conditionID) {
    engine::SkeletonAnimation* rig = skeleton.Get();
    if (!rig || !rig->valid()) return;
    for (const SkinCondition& condition : ConditionData) {
        if (condition.ConditionID != conditionID) continue;
        const std::string current = rig->skeleton().skinName();
        for (const SkinChange& change : condition.ConditionList)
            if (change.FromSkin == current) {
                // With A to B and then A to C listed, a rig on A gets B and the second change is
                // not looked at.
                Internal_ChangeSkin(change.ToSkin);
                return;
            }
        // The first condition with the ID decides alone; a later duplicate is not tried, even when
        // this one has no change for the current skin.
        return;
    }
}

void SpineSkinsChanger::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("skinToApply", skinToApply);
    visitor.Field("ConditionData", ConditionData);
}
