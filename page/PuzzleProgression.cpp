/*
 * Builds one card per task and turns finished cards into a count, a percentage and a completion
 * event. The count travels in a loop through the base class: CountCard calls UpdateProgress, which
 * stores the new progress, and the resulting OnProgressChanged comes back to OnProgress through a
 * subscription made in Awake. OnProgress ignores the value it is sent and works from
 * componentProgression, which is therefore the number to keep right.
 */
#include "page/PuzzleProgression.h"

#include <algorithm>
#include <cmath>

#include "page/PuzzleComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/GraphicRaycaster.h"
#include "story/StoryStepMaster.h"

// ---- life cycle ----

void PuzzleProgression::Awake() {
    const engine::Ref<PuzzleProgression> self(this);
    if (auto* master = GetComponentInParent<StoryStepMaster>()) {
        master->OnEnterSubscene.Add([self](int subsceneNo) {
            if (self) self->InitializePuzzleProgression(subsceneNo);
        });
        master->OnChangeSubscene.Add([self](int) {
            if (!self) return;
            self->SetTouchable(false);
            self->ShowPanel(false);
        });
    }
    OnProgressChanged.Add([self](float) {
        if (self) self->OnProgress();
    });
    ShowPanel(false);
    SetTouchable(false);
}

void PuzzleProgression::OnStart() {
    isCompleted = false;
    progression = 0.0f;
    componentProgression = 0;
    // Cleared together with componentProgression; if one were reset without the other, cards would
    // be refused or counted twice.
    counted_.clear();
    SetTouchable(true);
    ResetEvent.Invoke();
}

void PuzzleProgression::InitializePuzzleProgression(int subsceneNo) {
    if (subsceneNo != SubsceneNo) return;
    // Comes before the hasBeenInit test so that later entries show the panel too, with the cards
    // already built.
    ShowPanel(true);
    if (hasBeenInit) return;
    // Set before the template is looked up, so a missing template is not tried again on the next
    // entry.
    hasBeenInit = true;
    SetTouchable(true);
    PuzzleComponent* cardTemplate = PuzzleComponentTemplate.Get();
    if (!cardTemplate) return;
    const engine::Ref<PuzzleProgression> self(this);
    const auto tasks = PuzzleComponentDatas;
    for (const PuzzleComponentData& task : tasks) {
        auto* card = engine::Instantiate(cardTemplate, ContentParent.Get());
        // Creating a card may run code that destroys this panel, so the members are touched only
        // after this test.
        if (!self) return;
        if (!card) continue;
        card->gameObject()->SetActive(true);
        // A card that could not be created is skipped, so this list can be shorter than the task
        // list.
        cards_.emplace_back(card);
        card->Init(this, task);
    }
}

// ---- counting ----

void PuzzleProgression::CountCard(PuzzleComponent* card) {
    // Compares the objects behind the references: if card A reports twice and card B once, the
    // count is 2.
    if (std::any_of(counted_.begin(), counted_.end(), [card](const auto& c) { return c.Get() == card; })) return;
    counted_.emplace_back(card);
    UpdateProgress();
}

// The increment has to come first, because OnProgress reads the count while SetPuzzleProgress is
// raising the change. This method is also registered by name, and a direct call bypasses the
// duplicate test in CountCard.
void PuzzleProgression::UpdateProgress() {
    ++componentProgression;
    SetPuzzleProgress(PuzzleProgress() + 1.0f);
}

// A fraction, unlike progression, which is a percentage: 1 of 4 tasks gives 0.25 here and 25
// there. Without tasks it is 0, which avoids dividing by zero.
float PuzzleProgression::GetPuzzleProgress() {
    if (PuzzleComponentDatas.empty()) return 0.0f;
    return static_cast<float>(componentProgression) / static_cast<float>(PuzzleComponentDatas.size());
}

void PuzzleProgression::OnProgress() {
    const int tasks = static_cast<int>(PuzzleComponentDatas.size());
    if (tasks == 0) return;
    // With 8 tasks, one finished gives 12.5 and is rounded to 12, while three give 37.5 and are
    // rounded to 38.
    const float share = static_cast<float>(componentProgression) / static_cast<float>(tasks) * 100.0f;
    progression = std::nearbyint(share);  // the default rounding: halves to the even neighbour
    const engine::Ref<PuzzleProgression> self(this);
    OnPuzzleProgressionValueChange.Invoke(componentProgression);
    // A listener of the call above may have destroyed this panel.
    if (!self) return;
    // With 4 tasks the counts 1 to 3 leave a remainder and 4 completes the panel. The modulo
    // relies on the test for zero tasks above.
    if (componentProgression % tasks == 0) {
        isCompleted = true;
        OnCompleted.Invoke();
    }
}

// Nothing to subscribe: the cards of this panel report through CountCard.
void PuzzleProgression::AddListenerPuzzleProgression(PuzzleComponent* /*puzzleComponent*/) {}

// ---- the panel ----

void PuzzleProgression::SetTouchable(bool on) {
    auto* raycaster = GetComponent<engine::GraphicRaycaster>();
    // The raycaster on this object takes precedence; the one on Panel is only a fallback, and
    // without either the call does nothing.
    if (!raycaster && Panel) raycaster = Panel->GetComponent<engine::GraphicRaycaster>();
    if (raycaster) raycaster->SetEnabled(on);
}

void PuzzleProgression::ShowPanel(bool shown) {
    if (Panel) Panel->SetActive(shown);
}

// ---- scene data ----

void PuzzleProgression::Fields(engine::FieldVisitor& visitor) {
    PuzzleBase::Fields(visitor);
    visitor.Field("PuzzleComponentTemplate", PuzzleComponentTemplate);
    visitor.Field("Panel", Panel);
    visitor.Field("ContentParent", ContentParent);
    visitor.Field("SubsceneNo", SubsceneNo);
    visitor.Field("PuzzleComponentDatas", PuzzleComponentDatas);
    visitor.Field("progression", progression);
    visitor.Field("componentProgression", componentProgression);
    visitor.Field("hasBeenInit", hasBeenInit);
    visitor.Field("OnPuzzleProgressionValueChange", OnPuzzleProgressionValueChange);
    visitor.Field("OnCompleted", OnCompleted);
}

void PuzzleProgression::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<PuzzleProgression>("InitializePuzzleProgression",
                                                    &PuzzleProgression::InitializePuzzleProgression) &&
        MethodRegistry::Register<PuzzleProgression>("UpdateProgress", &PuzzleProgression::UpdateProgress);
    (void)registered;
}
