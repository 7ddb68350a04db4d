/*
 * Plays a fade over the home screen once per setting of a static flag, which Start clears at its
 * end. The cover object is switched on before the tween begins and off by the tween's completion
 * callback.
 */
#include "menu/FadingCanvasHomeScript.h"

#include "framework/ZorlaAppManager.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

void FadingCanvasHomeScript::Start() {
    if (!ZorlaAppManager::IntroFadeCheck) return;
    if (engine::GameObject* cover = Image.Get()) cover->SetActive(true);
    if (engine::Image* image = FadingImage.Get()) {
        // Captured as a Ref because the callback runs about 2.5 s later (0.5 s delay plus 2 s
        // fade), when the object may be gone.
        const engine::Ref<engine::GameObject> cover = Image;
        engine::DOFade(image, 0.0f, kFadeSeconds)
            ->SetDelay(kFadeDelaySeconds)
            ->SetEase(engine::Ease::Linear)
            ->OnComplete([cover] {
                // A transparent cover would still catch every tap.
                if (engine::GameObject* done = cover.Get()) done->SetActive(false);
            });
    }
    ZorlaAppManager::IntroFadeCheck = false;
}
