#pragma once
// GoogleInAppReview: one attempt at the store's own review prompt. Initialize() makes an object
// "GoogleInAppReview" that carries the component and survives scene loads; its first frame starts a
// routine that asks the store's review interface for a review (engine::StoreReview::RequestReview), then
// launches the flow (LaunchReview). Either step's error opens the store's app link instead
// (ShowOldAndroidReview: AppLinks::StoreAppLink(); without a package id, one log line), with no message
// shown; then the object destroys itself. Several may run at once if Initialize is called again.
// - Main thread only.
#include <memory>

#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Result.h"

class GoogleInAppReview : public engine::ScriptBehaviour {
public:
    static constexpr const char* kObjectName = "GoogleInAppReview";

    GoogleInAppReview() { OptOutOfFrameCalls(); }

    static GoogleInAppReview* Initialize();
    void ShowOldAndroidReview();

protected:
    void Start() override;

private:
    engine::Routine RequestReview();
};
