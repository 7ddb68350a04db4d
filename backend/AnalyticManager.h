#pragma once
// AnalyticManager: the product-analytics identity calls of the single-scene story menu, and the
// content-play context its buttons, continue screen and players write and read when they build their own
// events (a SelfCreationSingleton; only the story menu's code creates it).
//
// What a caller must know:
// - The identity calls are static and go to the app-wide client (engine::AnalyticsClient::Default());
//   they work with or without an instance and never fail towards the caller.
// - SetProfileCustomPropertyOnce: the client has no set-once of its own, so the first value set for a key
//   on the identified user is remembered in the preferences ("analytics_once::" + user id + "::" + key)
//   and later values for that key and user are not sent. SetProfileCustomProperty replaces the value and
//   counts as set.
// - While an instance exists, focus gained sends "app_resume" without parameters and focus lost sends
//   "app_close" with "close_type" = "Background", both through AnalyticsMaster with queueing allowed, in
//   addition to AnalyticsMaster's own life-cycle events.
// - Main thread only.
#include <string>

#include "framework/SelfCreationSingleton.h"
#include "platform/engine/ResetRegistry.h"

class AnalyticManager : public SelfCreationSingleton<AnalyticManager> {
public:
    AnalyticManager() { OptOutOfFrameCalls(); }

    // Identifies the current user by the backend player id.
    static void Identify(const std::string& id);
    // Forgets the identified user (logout).
    static void ResetUser();
    static void SetProfileCustomProperty(const std::string& key, const std::string& value);
    static void SetProfileCustomPropertyOnce(const std::string& key, const std::string& value);
    static void SetEmail(const std::string& email);
    // A text property the client adds to every later event.
    static void Register(const std::string& key, const std::string& value);

    // The user the identity calls are about ("" before Identify and after ResetUser).
    static const std::string& IdentifiedUser() { return identifiedUser_; }

    // Content-play context of the story menu.
    std::string currentCategoryName;
    bool fromRecommendation = false;
    std::string currentContentStartType;  // "Download", "Direct Stream", "Auto-Play"
    std::string currentSubContentName;
    std::string currentContentResume;  // "True", "False" or empty

    // No identified user, the type open again (tests).
    static void ResetForTests();

protected:
    void OnApplicationFocus(bool focused) override;

private:
    static std::string OncePreferenceKey(const std::string& key);

    static inline std::string identifiedUser_;
};

inline const engine::ResetRegistration registerAnalyticManagerReset{engine::ResetStage::AppManagers, "AnalyticManager",
                                                                    &AnalyticManager::ResetForTests};
