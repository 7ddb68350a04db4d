/*
 * Fades an image in or out, using the object's active flag as the record of whether it is shown.
 * Each fade is handed to TakeOver.
 */
#include "framework/ImageFadeAnim.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace {

engine::Image* ImageOf(TweenAnim& anim) {
    auto* image = anim.GetComponent<engine::Image>();
    if (!image) engine::Debug::LogError("ImageFadeAnim: no Image on " + anim.gameObject()->name());
    return image;
}

}  // namespace

void ImageFadeAnim::Show(CompletionCallback /*callback*/) {
    if (gameObject()->activeSelf()) return;
    // Activation comes before the Image check, so an object without an Image still becomes active.
    gameObject()->SetActive(true);
    engine::Image* image = ImageOf(*this);
    if (!image) return;
    TakeOver(nullptr);
    engine::Color color = image->color();
    color.a = 0.0f;
    image->SetColor(color);
    TakeOver(engine::DOFade(image, 1.0f, animTime)->SetEase(startingEase));
}

void ImageFadeAnim::Hide(CompletionCallback /*callback*/) {
    // The object stays active until the fade-out completes, so a second Hide in that time starts a
    // new fade from the current alpha.
    if (!gameObject()->activeSelf()) return;
    engine::Image* image = ImageOf(*this);
    if (!image) return;
    // The callback holds a reference, not a raw pointer, because the object may be destroyed
    // before the fade ends.
    const engine::Ref<engine::GameObject> object(gameObject());
    TakeOver(engine::DOFade(image, 0.0f, animTime)->SetEase(startingEase)->OnComplete([object] {
        if (engine::GameObject* live = object.Get()) live->SetActive(false);
    }));
}
