#pragma once
// ProfileMiniView: the home screen's small profile box at the top edge. Show() slides it to vertical
// anchored position 0, Hide() to minus its own height, each over 0.25 s, linear. Needs a RectTransform on
// its object (without one both do nothing). Main thread only.
#include "platform/engine/ScriptBehaviour.h"

class ProfileMiniView : public engine::ScriptBehaviour {
public:
    static constexpr float kSlideSeconds = 0.25f;

    ProfileMiniView() { OptOutOfFrameCalls(); }

    void Show();
    void Hide();
};
