#pragma once
// ImageFadeAnim: shows an image by fading it in from nothing and hides it by fading it out, over animTime
// with startingEase both ways (the catalog's main view fades its blur background with one).
// - Show acts only on an inactive object: it activates it, sets the image's alpha to 0 and fades it to 1.
//   Hide acts only on an active object: it fades the alpha to 0, then deactivates the object. So showing a
//   visible image or hiding a hidden one does nothing.
// - Neither uses the delays nor runs the callback. Without an Image on the object (logged) nothing moves.
#include "framework/TweenAnim.h"

class ImageFadeAnim : public TweenAnim {
public:
    void Show(CompletionCallback callback) override;
    void Hide(CompletionCallback callback) override;
};
