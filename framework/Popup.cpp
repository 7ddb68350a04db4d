/*
 * Runs the show and hide cycle of one popup by handing the motion to the movers on its parts and
 * waiting for the last of them to report back. Show builds the mover list that Hide then reuses,
 * and both filter it through LiveMovers. Hide ends in the dismiss callback and then FinishHiding,
 * which either keeps the object for another Show or destroys it, leading to OnDestroy.
 */
#include "framework/Popup.h"

#include <memory>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Object.h"

namespace {

// Registered on first use rather than in a static initialiser, which a static library may drop.
void RegisterCalls() {
    // The static local makes this run once however many popups are constructed. The && chain stops
    // at the first registration that fails.
    static const bool registered =
        engine::MethodRegistry::Register<Popup>(Popup::kHideStartMethod, &Popup::OnHideStart) &&
        engine::MethodRegistry::Register<Popup>("OnClosePressed", &Popup::OnClosePressed) &&
        engine::MethodRegistry::Register<Popup>("Show", &Popup::Show) &&
        engine::MethodRegistry::Register<Popup>("Hide", &Popup::Hide);
    (void)registered;
}

}  // namespace

Popup::Popup() {
    OptOutOfFrameCalls();
    RegisterCalls();
}

// movingTransforms and the callbacks are left out because they are runtime state, filled by Show
// and by the popup's creator.
void Popup::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("transformsToAnimate", transformsToAnimate);
    visitor.Field("hideBehaviour", hideBehaviour);
    visitor.Field("showAnimType", showAnimType);
    visitor.Field("hideAnimType", hideAnimType);
    visitor.Field("animTime", animTime);
    visitor.Field("startDelay", startDelay);
    visitor.Field("endDelay", endDelay);
    visitor.Field("showEase", showEase);
    visitor.Field("hideEase", hideEase);
}

std::vector<PopupMoveTransform*> Popup::LiveMovers() const {
    std::vector<PopupMoveTransform*> movers;
    for (const auto& mover : movingTransforms)
        if (PopupMoveTransform* live = mover.Get()) movers.push_back(live);
    return movers;
}

void Popup::Show() {
    // Parts are read only while the mover list is empty, so later changes to transformsToAnimate
    // have no effect once a mover exists. A mover already on a part is reused, not doubled.
    if (movingTransforms.empty()) {
        for (const auto& part : transformsToAnimate) {
            engine::Transform* live = part.Get();
            if (!live) continue;
            PopupMoveTransform* mover = live->gameObject()->GetComponent<PopupMoveTransform>();
            if (!mover) mover = live->gameObject()->AddComponent<PopupMoveTransform>();
            movingTransforms.emplace_back(mover);
        }
    }
    gameObject()->SetActive(true);
    OnShowStart();

    const std::vector<PopupMoveTransform*> movers = LiveMovers();
    if (movers.empty()) {
        OnShowComplete();
        return;
    }
    // All the completion lambdas share this counter. With three movers it reads 1, 2, 3 and only
    // the third call goes on. The total is fixed before the first slide starts, so a mover that
    // reports at once cannot end the count early.
    auto arrived = std::make_shared<std::size_t>(0);
    const std::size_t total = movers.size();
    const engine::Ref<Popup> self(this);
    for (PopupMoveTransform* mover : movers) {
        mover->Show(showAnimType, animTime, startDelay, showEase, [self, arrived, total] {
            if (++*arrived != total) return;
            if (Popup* popup = self.Get()) popup->OnShowComplete();
        });
    }
}

void Popup::Hide() {
    Invoke(kHideStartMethod, endDelay);
    const engine::Ref<Popup> self(this);

    const std::vector<PopupMoveTransform*> movers = LiveMovers();
    if (movers.empty()) {
        if (DismissCallback) {
            DismissAction dismiss = DismissCallback;
            dismiss();
        }
        // The callback may have destroyed the popup, so this is checked through the reference
        // before any member is touched again.
        if (self.Get()) FinishHiding();
        return;
    }
    auto gone = std::make_shared<std::size_t>(0);
    const std::size_t total = movers.size();
    for (PopupMoveTransform* mover : movers) {
        mover->Hide(hideAnimType, animTime, endDelay, hideEase, [self, gone, total] {
            if (++*gone != total) return;
            Popup* popup = self.Get();
            if (!popup) return;
            if (popup->DismissCallback) {
                // Copied: the callback may replace itself or destroy the popup.
                DismissAction dismiss = popup->DismissCallback;
                dismiss();
            }
            if ((popup = self.Get())) popup->FinishHiding();
        });
    }
}

void Popup::FinishHiding() {
    if (hideBehaviour == HideBehaviour::kHide) {
        gameObject()->SetActive(false);
    } else {
        engine::Object::Destroy(gameObject());
    }
}

// Clearing comes first, so listeners receive a popup that no longer holds a dismiss action.
void Popup::OnDestroy() {
    DismissCallback = nullptr;
    OnDestroyCallback.Invoke(this);
}
