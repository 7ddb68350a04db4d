/*
 * Listens for subscene entries on the step master above it and tells SceneNavButtonMaster which
 * buttons to hide. Awake makes the subscription and OnDestroy removes it under the same owner and
 * tag.
 */
#include "story/SceneButtonDisabler.h"

#include "story/SceneNavButtonMaster.h"
#include "story/StoryStepMaster.h"

namespace {
constexpr std::uintptr_t kEnterTag = 1;
}

void SceneButtonDisabler::Awake() {
    storyStepMaster = engine::Ref<StoryStepMaster>(GetComponentInParent<StoryStepMaster>(true));
    const engine::Ref<SceneButtonDisabler> self(this);
    if (StoryStepMaster* master = storyStepMaster.Get())
        master->OnEnterSubscene.AddBound(this, kEnterTag, [self](int n) {
            if (SceneButtonDisabler* disabler = self.Get()) disabler->HandleEnterSubscene(n);
        });
}

void SceneButtonDisabler::OnDestroy() {
    if (StoryStepMaster* master = storyStepMaster.Get()) master->OnEnterSubscene.RemoveBound(this, kEnterTag);
}

void SceneButtonDisabler::HandleEnterSubscene(int subsceneNo) {
    StoryStepMaster* master = storyStepMaster.Get();
    // With three entries, subscenes 1 to 3 use indexes 0 to 2, while 0 and 4 return here.
    if (!master || subsceneNo < 1 || subsceneNo > static_cast<int>(subscenesButtonData.size())) return;
    const SubsceneButtonData data = subscenesButtonData[static_cast<std::size_t>(subsceneNo - 1)];
    // This return must stay ahead of the one-time block, or an entry that hides nothing would
    // still be recorded as used.
    if (data.type == ButtonType::_____) return;
    SceneNavButtonMaster* buttons = SceneNavButtonMaster::Instance();
    if (data.oneTimeDisable) {
        // The check and the record must use the same scene and subscene number, or a later entry
        // would not be recognised as a repeat.
        if (buttons->IsSubsceneButtonHasBeenDisable(master->Scene, subsceneNo)) return;
        buttons->WhitelistSubsceneButton(master->Scene, subsceneNo);
    }
    switch (data.type) {
        case ButtonType::Forward: buttons->DisableForward(); break;
        case ButtonType::Backward: buttons->DisableBackward(); break;
        case ButtonType::Both: buttons->DisableBoth(); break;
        case ButtonType::_____: break;
    }
}

void SceneButtonDisabler::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("subscenesButtonData", subscenesButtonData);
}
