#pragma once
// PopUpHandler: the already-hidden notice. A screen that refuses to open a title the current child has
// hidden raises onShowHidden; a screen that opens a title raises onHideHidden.
// - The two events are static and outlive every handler; raising one without listeners does nothing.
// - A PopUpHandler in a scene listens while it is enabled: onShowHidden opens the factory's
//   "AlreadyHiddenPopup" (one at a time) and clears DataManager::HideBAse; onHideHidden closes it.
// - Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

class PopUpHandler : public engine::ScriptBehaviour {
public:
    static inline engine::Event<> onShowHidden;
    static inline engine::Event<> onHideHidden;

    PopUpHandler() { OptOutOfFrameCalls(); }

    // The notice this handler opened, absent when none shows.
    engine::GameObject* notice() const { return notice_.Get(); }

    static void ResetForTests() {
        onShowHidden.Clear();
        onHideHidden.Clear();
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowNotice();
    void HideNotice();

    engine::Ref<engine::GameObject> notice_;
};

inline const engine::ResetRegistration registerPopUpHandlerReset{engine::ResetStage::AppManagers, "PopUpHandler",
                                                                 &PopUpHandler::ResetForTests};
