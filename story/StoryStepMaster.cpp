/*
 * Turns the sequencer's global step changes into scene and subscene events for one range of steps.
 * The sequencer's notification leads to HandleTargetStepChanged, which looks up the subscene's
 * record, publishes it as current state and then raises the events that other components follow.
 * The button methods pass through to the shared SceneNavButtonMaster, and DisableForward also
 * decides whether the end-of-content recommendation is due. Awake has to run before steps are
 * reported here, and OnDestroy undoes its subscription.
 */
#include "story/StoryStepMaster.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tasks/StepPanel.h"
#include "platform/tasks/StepSequencer.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StepSequencerCore.h"
#include "story/StoryCaptionSmarts.h"
#include "story/StoryContentInfo.h"
#include "story/StoryMain.h"

namespace {
// Awake and OnDestroy must pass the same tag, because together with this it identifies the
// subscription to remove.
constexpr std::uintptr_t kStepTag = 1;
}

// ---------------------------------------------------------------- life cycle

void StoryStepMaster::Awake() {
    StoryMain::Instance()->SceneInit(this);
    const engine::Ref<StoryStepMaster> self(this);
    engine::StepSequencer::stepChanged.AddBound(this, kStepTag, [self](int oldStep, int newStep) {
        if (StoryStepMaster* master = self.Get()) master->HandleTargetStepChanged(oldStep, newStep);
    });
    raycaster = engine::Ref<engine::Physics2DRaycaster>(GetComponentInChildren<engine::Physics2DRaycaster>(true));
}

void StoryStepMaster::OnDestroy() { engine::StepSequencer::stepChanged.RemoveBound(this, kStepTag); }

// ---------------------------------------------------------------- look-ups

engine::Camera* StoryStepMaster::Cam() {
    // Looked up on first use and kept. While no panel is found the reference stays empty, so each
    // call searches again and may return null.
    if (!cam_)
        if (auto* panel = GetComponentInChildren<engine::StepPanel>(true))
            cam_ = engine::Ref<engine::Camera>(panel->PanelCamera());
    return cam_.Get();
}

StoryCaptionSmarts* StoryStepMaster::Caption() {
    if (!caption_) caption_ = engine::Ref<StoryCaptionSmarts>(GetComponentInChildren<StoryCaptionSmarts>(true));
    return caption_.Get();
}

// Returns null when no record has that number, and the first one when numbers repeat. The pointer
// leads into Subscene, so it must not be kept across a change to that list.
SubsceneData* StoryStepMaster::GetSubsceneData(int subsceneNo) {
    auto found = std::find_if(Subscene.begin(), Subscene.end(),
                              [subsceneNo](const SubsceneData& data) { return data.SubsceneNo == subsceneNo; });
    return found == Subscene.end() ? nullptr : &*found;
}

// ---------------------------------------------------------------- the step change

void StoryStepMaster::HandleTargetStepChanged(int oldStep, int newStep) {
    // With a range of 4..6, step 3 to 4 raises OnEnterScene and enters subscene 1; 4 to 5 raises
    // OnChangeSubscene(1) and enters 2; 6 to 7 raises OnChangeSubscene(3), then OnExitScene. A
    // repeated step, 5 to 5, skips the leaving event but raises the subscene entry events again.
    if (Contains(oldStep) && newStep != oldStep) OnChangeSubscene.Invoke(oldStep - FirstStep + 1);
    if (Contains(newStep)) {
        const int subsceneNo = newStep - FirstStep + 1;
        const SubsceneData* data = GetSubsceneData(subsceneNo);
        // Set before StoryMain and the handlers run, so they already see the new record. A missing
        // record clears it rather than leaving the previous subscene's.
        currentSubsceneData = data ? std::optional<SubsceneData>(*data) : std::nullopt;
        const SubsceneData entered = data ? *data : SubsceneData();  // a copy: handlers may change the list
        StoryMain::Instance()->SetCurrentActiveScene(this, subsceneNo);
        if (!data) engine::Debug::LogError("Cant get subscene data");
        if (!Contains(oldStep)) OnEnterScene.Invoke();
        // From here data is only tested for null and never dereferenced, since a handler that
        // changed Subscene may have left it dangling; the values come from entered.
        if (data) {
            entered.IsInteractive ? OnInteractiveSubscene.Invoke() : OnNonInteractiveSubscene.Invoke();
            OnEnterSubscene.Invoke(entered.SubsceneNo);
            entered.IsNarration ? OnNarrationSubscene.Invoke() : OnNonNarrationSubscene.Invoke();
        }
    } else if (Contains(oldStep)) {
        OnExitScene.Invoke();
    }
}

// ---------------------------------------------------------------- buttons and touch

void StoryStepMaster::EnableForward() { SceneNavButtonMaster::Instance()->EnableForward(); }
void StoryStepMaster::EnableBackward() { SceneNavButtonMaster::Instance()->EnableBackward(); }
void StoryStepMaster::EnableBothButton() { SceneNavButtonMaster::Instance()->EnableBoth(); }
void StoryStepMaster::DisableBackward() { SceneNavButtonMaster::Instance()->DisableBackward(); }
void StoryStepMaster::DisableBothButton() { SceneNavButtonMaster::Instance()->DisableBoth(); }

void StoryStepMaster::DisableForward() {
    if (StoryContentInfo::Type() != BundleType::Picture) {
        // Gathered afresh on each call, so the comparison covers the masters found at this moment.
        std::vector<StoryStepMaster*> masters = engine::Runtime::Get().FindObjectsOfType<StoryStepMaster>();
        std::stable_sort(masters.begin(), masters.end(),
                         [](const StoryStepMaster* a, const StoryStepMaster* b) { return a->LastStep < b->LastStep; });
        // After the sort the back holds the largest LastStep. With ranges 1..3, 4..8 and 9..9 only
        // the last qualifies; were it 7..9 it would not, because it spans several steps. A master
        // that the search did not return counts as last if it has a single step.
        const bool lastSingleStep =
            FirstStep == LastStep && (masters.empty() || masters.back() == this ||
                                      std::find(masters.begin(), masters.end(), this) == masters.end());
        // An empty search result or the named scene fires the recommendation whatever this
        // master's range is.
        if (masters.empty() || StoryContentInfo::SceneName() == "DomeOfTheRock_GAME" || lastSingleStep)
            CheckAndFireRecommendationAction();
    }
    SceneNavButtonMaster::Instance()->DisableForward();
}

void StoryStepMaster::DisableScreenTouch() {
    if (engine::Physics2DRaycaster* found = raycaster.Get()) found->SetEnabled(false);
}

void StoryStepMaster::EnableScreenTouch() {
    if (engine::Physics2DRaycaster* found = raycaster.Get()) found->SetEnabled(true);
}

void StoryStepMaster::CheckAndFireRecommendationAction() {
    // Returning here leaves invoke untouched, so such a game is not marked as having fired from
    // this path.
    if (StoryContentInfo::IsLearnArabicGame()) return;
    if (!LastSceneRecommendationAction.Empty()) LastSceneRecommendationAction.Invoke();
    // Set even when no action was registered to run.
    invoke = true;
}

void StoryStepMaster::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Captions", Captions);
    visitor.Field("Subscene", Subscene);
    visitor.Field("Scene", Scene);
    visitor.Field("FirstStep", FirstStep);
    visitor.Field("LastStep", LastStep);
    visitor.Field("TotalCaption", TotalCaption);
}
