#pragma once
// RecommendationPanelScript: the panel of three recommended titles shown after a title ends. For now it
// holds the replay notification the story runtime listens to; the panel itself comes with its issue.
// - ReplayPressed (static): raised when the child presses replay on the panel. Static events outlive every
//   panel: a listener removes its handler itself.
#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

class RecommendationPanelScript : public engine::ScriptBehaviour {
public:
    RecommendationPanelScript() { OptOutOfFrameCalls(); }

    static inline engine::Event<> ReplayPressed;

    static void ResetForTests() { ReplayPressed.Clear(); }
};

inline const engine::ResetRegistration registerRecommendationPanelScriptReset{
    engine::ResetStage::AppManagers, "RecommendationPanelScript", &RecommendationPanelScript::ResetForTests};
