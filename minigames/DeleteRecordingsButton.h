#pragma once
// QX::WordFun::DeleteRecordingsButton: deletes the child's recordings of the open book.
//
// - It shows (checkForVisiblityAtLaunch) or is clickable (otherwise) only while recordings exist: the
//   microphone permission is granted and the book has at least one recording for the current profile.
//   That is evaluated each time it is enabled and after OnRecordingsDeleted; a recording saved on any page
//   (RecordingUI::OnRecordedClip) shows its object again.
// - A press with askForConfirmation asks "TwoButtonPopup" first; "Yes" deletes every recording of the
//   book, hides objToHide and raises OnRecordingsDeleted; "No" deletes nothing. Without confirmation it
//   deletes at once (objToHide defaults to the object tagged "DeleteRecordingsButton").
// Needs an engine::Button on its object. Main thread only.
#include <string>

#include "framework/QXButton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class GameObject;
}

namespace QX::WordFun {

class WordFunData;

class DeleteRecordingsButton : public QXButton {
public:
    static constexpr const char* kQuestion = "Are you sure you want to delete all your recordings for this book?";
    static constexpr const char* kPopupName = "TwoButtonPopup";
    static constexpr const char* kTag = "DeleteRecordingsButton";

    DeleteRecordingsButton() { OptOutOfFrameCalls(); }

    static inline engine::Event<> OnRecordingsDeleted;

    bool askForConfirmation = true;
    bool checkForVisiblityAtLaunch = true;
    engine::Ref<engine::GameObject> objToHide;

    void OnButtonPressed() override;
    void EvaluateState();
    static bool RecordingsExist();

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() { OnRecordingsDeleted.Clear(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void DeleteAll();

    engine::Event<std::string>::Token recordedToken_{};
    engine::Event<>::Token deletedToken_{};
    bool subscribed_ = false;
};

inline const engine::ResetRegistration registerDeleteRecordingsButtonReset{
    engine::ResetStage::AppManagers, "DeleteRecordingsButton", &DeleteRecordingsButton::ResetForTests};

}  // namespace QX::WordFun
