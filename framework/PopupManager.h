#pragma once
// PopupManager: shows the popups of the scenes' popup layers by name: "QuitPopup" is the template
// "Popups/QuitPopup" of the built-in resources, whose root carries a Popup (or a subclass).
//
// - CreatePopup / ShowPopup instantiate the template under the first active PopupsParent, with the
//   template root's local scale, and show it before returning: every popup is shown within its own call,
//   also on top of one already visible (the newest is the layer's last child). Closing the upper one does
//   not touch the lower one.
// - Failures log one error and return nullptr, creating nothing: no active PopupsParent ("There is no
//   PopupsParent present in Scene. Please add one."), no template of that name, or a template whose root
//   carries no Popup.
// - The dismiss callback runs when the popup has finished hiding; a popup destroyed without hiding never
//   runs it. Callers that need a subclass cast the result and initialise it right away (it is already
//   showing).
// - The manager keeps no record of the popups it made: a popup lives under its layer (where tests and the
//   scripted driver find it) and the manager forgets it when it is destroyed.
// - Main thread only.
#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"

class Popup;

class PopupManager {
public:
    using DismissAction = std::function<void()>;

    PopupManager() = delete;

    static Popup* ShowPopup(const std::string& popupName, DismissAction onDismiss);
    static Popup* CreatePopup(const std::string& name, DismissAction onDismiss);
    // Shows the oldest popup made but not yet shown, if any.
    static void CheckToShowNextPopup();
    // The handler CreatePopup adds to each popup's OnDestroyCallback.
    static void OnPopupDestroyed(Popup* popup);

    static constexpr const char* kResourceFolder = "Popups/";
    static constexpr const char* kNoParentMessage = "There is no PopupsParent present in Scene. Please add one.";

    // Forgets any popup waiting to be shown (tests).
    static void ResetForTests() { popups.clear(); }

    // Popups made and not yet shown; empty whenever no CreatePopup call is running.
    static inline std::deque<engine::Ref<Popup>> popups;
};

inline const engine::ResetRegistration registerPopupManagerReset{engine::ResetStage::AppManagers, "PopupManager",
                                                                 &PopupManager::ResetForTests};
