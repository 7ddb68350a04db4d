#pragma once
#include "platform/engine/ResetRegistry.h"
// StaticDataSaveAndFetch: static playback flags several screens share (process-wide, main thread only).
// - isHomeBtnPressed: set by the in-story home button when the child leaves a title for the home screen.
class StaticDataSaveAndFetch {
public:
    StaticDataSaveAndFetch() = delete;

    static inline bool isHomeBtnPressed = false;

    static void ResetForTests() { isHomeBtnPressed = false; }
};

inline const engine::ResetRegistration registerStaticDataSaveAndFetchReset{
    engine::ResetStage::AppManagers, "StaticDataSaveAndFetch", &StaticDataSaveAndFetch::ResetForTests};
