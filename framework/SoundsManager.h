#pragma once
// SoundsManager: the catalog front end's global sound player, one persistent instance made on demand.
// For now it is only the persistent object that the scene roots make sure of; its sources, clips and
// volumes come with the sound work.
// - CheckForExistence(): when there is no live player, creates an object "SoundsManager" carrying one,
//   kept across scene loads, and stores it in sharedInstance. Otherwise does nothing.
// - Main thread only.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class SoundsManager : public engine::MonoBehaviour {
public:
    SoundsManager() { OptOutOfFrameCalls(); }

    static inline engine::Ref<SoundsManager> sharedInstance;

    static void CheckForExistence();
};
