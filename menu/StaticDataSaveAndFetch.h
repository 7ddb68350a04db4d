#pragma once
#include "platform/engine/ResetRegistry.h"
// StaticDataSaveAndFetch: static playback flags several screens share (process-wide, main thread only).
// - isHomeBtnPressed: set by the in-story home button when the child leaves a title for the home screen.
// - isPlayedFirstTime: cleared by a downloads-screen cell on its first frame.
class StaticDataSaveAndFetch {
public:
    StaticDataSaveAndFetch() = delete;

    static inline bool isHomeBtnPressed = false;
    static inline bool isPlayedFirstTime = false;

    static void ResetForTests() {
        isHomeBtnPressed = false;
        isPlayedFirstTime = false;
    }
};

inline const engine::ResetRegistration registerStaticDataSaveAndFetchReset{
    engine::ResetStage::AppManagers, "StaticDataSaveAndFetch", &StaticDataSaveAndFetch::ResetForTests};
