#pragma once
// OtherContentsManager: shows the end-of-content panel of the single-scene menu after a delay. Reached
// through Singleton (may be absent: the content then finishes without a panel).
// - ShowDelayed(seconds, replay, close, other): a timed wait, then Show unless the story started unloading
//   (sceneUnload) or the app is quitting. Show: the panel's Show(replay, close), then `other` when given.
// - With a story manager it follows the story's loaded (sceneUnload false) and start-unload (true) reports.
//   A start-unload also cancels every show still waiting, so a story loaded within the delay never gets
//   the panel of the story before it.
// - Main thread only.
#include <functional>
#include <vector>

#include "framework/Singleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/tasks/TaskHandle.h"
#include "story/OtherContentsScreen.h"

class OtherContentsManager : public Singleton<OtherContentsManager> {
public:
    using Action = std::function<void()>;

    OtherContentsManager() { OptOutOfFrameCalls(); }

    engine::Ref<::OtherContentsScreen> OtherContentsScreen;
    bool sceneUnload = false;
    bool applicationQuit = false;

    void ShowDelayed(float time, Action replay, Action close, Action other);
    void Show(Action replay, Action close, Action other);
    // The story is leaving: sceneUnload set, waiting shows dropped.
    void CancelPendingShows();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { applicationQuit = true; }

private:
    std::vector<engine::TaskHandle> pendingShows_;
};
