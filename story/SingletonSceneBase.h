#pragma once
// SingletonSceneBase: what every per-scene singleton (PLVRFramework::SingletonScene<T>) does with the open
// title's progress, independent of its type.
//
// - Save(): with a selected bundle, by its type: Interactive SaveInteractive, Picture SaveBook, Games
//   SaveGame (other types nothing); then the current profile is saved (PlayerDataManager::
//   SetCurrentPlayerProfileData). Without a selected bundle nothing happens.
// - The saves keep, in the current child's profile, the step (Interactive, Games) or paper (Books) under the
//   bundle's scene name, and Halfway, IsCompleted and the bookmark under its content id. The first save of a
//   title since it was completed creates its entry and bookmark and sets this singleton's played flag; from
//   then on this singleton only updates the step or paper. Completing removes the entry, bookmark and
//   half-way mark and, the first time only, marks it completed and sends "Content Finish".
// - Everything a save reads of the scene is held as a handle: without a sequencer or book viewer (gone
//   before this singleton) the entry stays as it was, with a log line; without the in-story overlay the
//   "Content Length" is 0.
// - ResetValues (on RecommendationPanelScript::ReplayPressed, from the first frame of the singletons that
//   keep the base's first frame): clears the played flag of the selected bundle's type.
// - Main thread only.
#include <string>

#include "backend/AnalyticsEvent.h"
#include "platform/engine/ScriptBehaviour.h"

namespace PLVRFramework {

class SingletonSceneBase : public engine::ScriptBehaviour {
public:
    bool playedInteractive = false;
    bool playedGames = false;
    bool playedStory = false;

    void Save();
    void SaveInteractive();
    void SaveBook();
    void SaveGame();
    void ResetValues();

    // "Content Finish" for the selected bundle, and the event it sends.
    static void SendContentFinish();
    static AnalyticsEvent ContentFinishEvent();

protected:
    SingletonSceneBase() = default;

    // The first frame's replay registration, ended when the singleton is destroyed.
    void RegisterForReplay();
    void UnregisterFromReplay();
};

}  // namespace PLVRFramework
