/*
 * Deletes the open book's voice recordings on a press and keeps the button's state in step with
 * whether there are any. A press leads to DeleteAll, directly or from the popup's answer, and then
 * raises OnRecordingsDeleted, a static event that each button that has run Awake also listens to.
 * That event and OnEnable lead to EvaluateState, which asks RecordingsExist again instead of
 * keeping a flag.
 */
#include "minigames/DeleteRecordingsButton.h"

#include "framework/PopupManager.h"
#include "framework/TwoButtonPopup.h"
#include "minigames/PermissionsController.h"
#include "minigames/RecordingController.h"
#include "minigames/RecordingUI.h"
#include "minigames/WordFunController.h"
#include "minigames/WordFunData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"

namespace QX::WordFun {

namespace {

// The book's data: the recording controller's, else the scene's.
WordFunData* Book() {
    // When a controller exists its answer is final, even if it has no data; the scene is searched
    // only without one.
    if (const RecordingController* recordings = RecordingController::Instance()) return recordings->Data();
    return engine::FindObjectOfType<WordFunData>();
}

}  // namespace

void DeleteRecordingsButton::Fields(engine::FieldVisitor& visitor) {
    QXButton::Fields(visitor);
    visitor.Field("askForConfirmation", askForConfirmation);
    visitor.Field("checkForVisiblityAtLaunch", checkForVisiblityAtLaunch);
    visitor.Field("objToHide", objToHide);
}

// Subscribes here and not in OnEnable, because a button hidden by EvaluateState must still hear of
// a new recording to show itself again. The callbacks hold a Ref and do nothing once the button is
// gone.
void DeleteRecordingsButton::Awake() {
    const engine::Ref<DeleteRecordingsButton> self(this);
    recordedToken_ = RecordingUI::OnRecordedClip.Add([self](const std::string&) {
        if (DeleteRecordingsButton* button = self.Get()) button->gameObject()->SetActive(true);
    });
    deletedToken_ = OnRecordingsDeleted.Add([self] {
        if (DeleteRecordingsButton* button = self.Get()) button->EvaluateState();
    });
    subscribed_ = true;
}

void DeleteRecordingsButton::OnEnable() { EvaluateState(); }

bool DeleteRecordingsButton::RecordingsExist() {
    // Without the permission the answer is false even if the book has recordings from earlier.
    if (!PermissionsController::HasMicPermissions()) return false;
    const WordFunData* book = Book();
    return book && book->HasVoiceRecordings();
}

void DeleteRecordingsButton::EvaluateState() {
    const bool exist = RecordingsExist();
    // The two modes exclude each other: with checkForVisiblityAtLaunch set, the whole object is
    // switched and the button's interactable state is left alone.
    if (checkForVisiblityAtLaunch) {
        gameObject()->SetActive(exist);
    } else if (engine::Button* button = GetComponent<engine::Button>()) {
        button->SetInteractable(exist);
    }
}

void DeleteRecordingsButton::DeleteAll() {
    if (const WordFunData* book = Book()) book->DeleteVoiceRecordings();
    engine::Debug::Log("WordFun: the book's recordings were deleted");
}

void DeleteRecordingsButton::OnButtonPressed() {
    WordFunController::PressButtonPressSound();
    if (askForConfirmation) {
        auto* ask = dynamic_cast<TwoButtonPopup*>(PopupManager::ShowPopup(kPopupName, nullptr));
        // Also reached when the popup shown is of another type: without a way to ask, nothing is
        // deleted.
        if (!ask) {
            engine::Debug::LogWarning("WordFun: no confirmation popup, so nothing was deleted");
            return;
        }
        // The answer comes later, when the button may be gone; a "Yes" then deletes nothing.
        ask->Init(kQuestion, "No", "Yes", [self = engine::Ref<DeleteRecordingsButton>(this)](bool yes) {
            if (!yes) return;
            DeleteRecordingsButton* button = self.Get();
            if (!button) return;
            button->DeleteAll();
            if (engine::GameObject* hide = button->objToHide.Get()) hide->SetActive(false);
            // Raised after the deletion, because listeners check at once whether recordings exist
            // and would otherwise still find them.
            OnRecordingsDeleted.Invoke();
        });
        return;
    }
    DeleteAll();
    // The tag is looked up only while no object is set, and what it finds is kept for later
    // presses. The button is disabled only in this case too.
    if (!objToHide.Get()) {
        objToHide = engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag(kTag));
        if (engine::Button* button = GetComponent<engine::Button>()) button->SetInteractable(false);
    }
    if (engine::GameObject* hide = objToHide.Get()) hide->SetActive(false);
    OnRecordingsDeleted.Invoke();
}

void DeleteRecordingsButton::OnDestroy() {
    // The events are static and outlive the button, so its callbacks have to be taken out. If
    // Awake never ran, the tokens stand for no subscription and are left alone.
    if (subscribed_) {
        RecordingUI::OnRecordedClip.Remove(recordedToken_);
        OnRecordingsDeleted.Remove(deletedToken_);
    }
    QXButton::OnDestroy();
}

}  // namespace QX::WordFun
