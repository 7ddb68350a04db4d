#pragma once
// SplashScreen: the first scene's component of the story menu. At its first frame it starts the backend
// connection (PlayFabManager::Init) and moves on whether that succeeds or fails.
//
// - Moving on: a returning user ("firstTimeUser" non-zero, or an older install that already stored
//   "musicEnabled") gets the menu scene "Zorla", loaded asynchronously (one frame later when an e-mail
//   account is signed in). A first run instead sends "FirstTimeUse" (queueable), stores "firstTimeUser" = 1
//   and stays: it shows `slides` (the onboarding slides of this scene, hidden until then), which load
//   the menu.
// - It moves on once per scene: Init may answer through both callbacks or more than once, and only the
//   first answer counts (a second pass would treat the first run as a later one).
// - Without a PlayFabManager in the scene it logs and moves on at once.
// - Main thread only.
#include <memory>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"

class SplashScreen : public engine::ScriptBehaviour {
public:
    static constexpr const char* FIRST_TIME_USER_KEY = "firstTimeUser";
    static constexpr const char* kMusicEnabledKey = "musicEnabled";
    static constexpr const char* kMenuSceneName = "Zorla";
    static constexpr const char* kFirstTimeUseEvent = "FirstTimeUse";

    SplashScreen() { OptOutOfFrameCalls(); }

    // The first run's onboarding slides; kept hidden otherwise, so a returning user never sees them
    // while the login runs.
    engine::Ref<engine::GameObject> slides;

    void MoveToNextScreen();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    engine::Routine _MoveToNextScreen();

    bool moving_ = false;
    std::shared_ptr<engine::AsyncOperation> loading_;
};
