#pragma once
// RecommendationPanelScript: the panel of similar titles shown when a title ends. For now only its replay
// event, which the players answer by starting the finished title again; the panel itself comes with the
// popup screens.
// - ReplayPressed (static): the panel's replay button was pressed. Listeners remove their handlers
//   themselves. Main thread only.
#include "platform/engine/Event.h"

class RecommendationPanelScript {
public:
    RecommendationPanelScript() = delete;

    static inline engine::Event<> ReplayPressed;

    static void ResetForTests() { ReplayPressed.Clear(); }
};
