#pragma once
// AnimatingImage: the image a fading cover fades with. Its animator (on the same object) has the triggers
// "FadeIn" and "FadeOut"; the ends of those clips call OnFadeInComplete / OnFadeOutComplete by name
// (animation events), which run the callback given to the fade.
//
// - Each callback runs at most once per fade: it is cleared before it runs, so a repeated animation event
//   does nothing and the callback may start the next fade itself.
// - Starting a fade replaces a callback still waiting from an earlier fade of the same kind.
// - Without an animator on the object the fade cannot play: that logs an error and the callback runs at
//   once, so a cover never stays stuck on the screen.
// - Destroying the component drops both callbacks unrun.
// - Main thread only.
#include <functional>

#include "platform/engine/ScriptBehaviour.h"

class AnimatingImage : public engine::ScriptBehaviour {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kFadeInTrigger = "FadeIn";
    static constexpr const char* kFadeOutTrigger = "FadeOut";

    AnimatingImage();

    void FadeIn(Callback callback);
    void FadeOut(Callback callback);
    // Called by the fade animations when they end.
    void OnFadeInComplete();
    void OnFadeOutComplete();

    Callback FadeOutComplete;
    Callback FadeInComplete;

protected:
    void OnDestroy() override;

private:
    // Sets the trigger; false when there is no animator to play it.
    bool Trigger(const char* trigger);
};
