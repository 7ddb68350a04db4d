#pragma once
// contentLoadingScreen: the overlay that clears the screen while a content scene loads. Each time it is
// enabled it switches off the object of every active canvas in the loaded scenes whose object name holds
// neither "LoadingContentScreen" nor "WatermarkCanvas", and remembers them. Canvases kept across scene
// loads (the popups, the navigator's own overlay) stay: they are not the screen being left, and the child
// must still see a popup inside the content. RestoreCanvases switches
// every remembered canvas (of any overlay) that still exists back on, for a launch that failed.
// Main thread only.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

class contentLoadingScreen : public engine::ScriptBehaviour {
public:
    contentLoadingScreen() { OptOutOfFrameCalls(); }

    static void RestoreCanvases();
    // The canvases this overlay switched off (destroyed ones read absent).
    const std::vector<engine::Ref<engine::GameObject>>& Deactivated() const { return deactivated_; }

protected:
    void OnEnable() override;

private:
    std::vector<engine::Ref<engine::GameObject>> deactivated_;
};
