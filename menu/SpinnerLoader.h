#pragma once
// SpinnerLoader: the loading spinner kept across scene loads. The first one to wake is instance and keeps
// its object across loads; a copy that wakes while one is kept (the synopsis scene opened again) destroys
// its own object, so ten visits leave one spinner. Nothing else of the page is kept with it.
// Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

class SpinnerLoader : public engine::ScriptBehaviour {
public:
    SpinnerLoader() { OptOutOfFrameCalls(); }

    static inline engine::Ref<SpinnerLoader> instance;

    static void ResetForTests() { instance.Reset(); }

protected:
    void Awake() override;
    void OnDestroy() override;
};

inline const engine::ResetRegistration registerSpinnerLoaderReset{engine::ResetStage::AppManagers, "SpinnerLoader",
                                                                  &SpinnerLoader::ResetForTests};
