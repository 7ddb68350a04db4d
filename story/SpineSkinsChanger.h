#pragma once
// SpineSkinsChanger: changes the skin of the skeleton on its object by name, for scene events, and resets
// its slots to the setup pose.
//
// - ChangeSkin(newSkin) waits two frames (an untagged task, so a step change does not cancel it; it ends
//   with the component), ChangeSkinNoDelay does it at once, ChangeSkin() applies skinToApply.
// - ChangeSkinBaseOnCondition(id): the first condition with that ID, then its first change whose FromSkin is
//   the current skin's name, gives the new skin; no match changes nothing.
// - A skin the rig does not have logs one warning and changes nothing.
// - Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/FieldVisitor.h"
#include "platform/tasks/TaskHandle.h"

namespace engine {
class SkeletonAnimation;
}

class SpineSkinsChanger : public engine::ScriptBehaviour {
public:
    struct SkinChange {
        std::string FromSkin;
        std::string ToSkin;
        void Fields(engine::FieldVisitor& visitor) {
            visitor.Field("FromSkin", FromSkin);
            visitor.Field("ToSkin", ToSkin);
        }
    };
    struct SkinCondition {
        std::string ConditionID;
        std::vector<SkinChange> ConditionList;
        void Fields(engine::FieldVisitor& visitor) {
            visitor.Field("ConditionID", ConditionID);
            visitor.Field("ConditionList", ConditionList);
        }
    };

    SpineSkinsChanger() { OptOutOfFrameCalls(); }

    std::string skinToApply;
    std::vector<SkinCondition> ConditionData;
    engine::Ref<engine::SkeletonAnimation> skeleton;

    void ChangeSkin();
    void ChangeSkin(const std::string& newSkin);
    void ChangeSkinNoDelay(const std::string& newSkin);
    void Internal_ChangeSkin(const std::string& newSkin);
    void ChangeSkinBaseOnCondition(const std::string& conditionID);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::TaskHandle delayed_;
};
