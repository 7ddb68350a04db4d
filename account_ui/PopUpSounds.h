#pragma once
// PopUpSounds: the two clips every popup of the catalog front end plays: "SFX_PopUp" when it opens and the
// tap clip on a button. Before the sounds manager published its clips both do nothing. Main thread only.
#include "framework/GeneralAudioData.h"
#include "framework/SoundsManager.h"

namespace PopUpSounds {

inline void PlayOpen() {
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->SFX_PopUp.Get());
}

inline void PlayTap() { SoundsManager::PlayTapSound(); }

}  // namespace PopUpSounds
