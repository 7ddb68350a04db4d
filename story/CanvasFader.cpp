/*
 * Fades a canvas group and switches the object's direct children along with it.
 * EnableChildsThenFadeIn and DisableChildsAfterFadeOut work as a pair through fadedOut_ and
 * alphaBeforeFadeOut_, which carry the group's own alpha across a fade-out. Each fade first kills
 * the tweens on the group, so one fade at a time drives its alpha.
 */
#include "story/CanvasFader.h"

#include <fmt/format.h>

#include "framework/GameObjectExtensionMethod.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"

void CanvasFader::Awake() {
    canvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    if (!canvasGroup)
        engine::Debug::LogWarning(
            fmt::format("CanvasFader on {}: no canvas group on the object; nothing fades", gameObject()->name()));
}

void CanvasFader::SetChildrenActive(bool active) {
    for (engine::Transform* child : GameObjectExtensionMethod::GetTopLevelChildren(transform()))
        child->gameObject()->SetActive(active);
}

void CanvasFader::EnableChilds() { SetChildrenActive(true); }

void CanvasFader::DisableChilds() { SetChildrenActive(false); }

void CanvasFader::EnableChildsThenFadeIn(float duration) {
    // The children are switched on before the group is checked, so they appear even when nothing
    // can fade.
    SetChildrenActive(true);
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    engine::Tweens::Kill(group);
    // After (or during) our own fade-out the group's alpha is that fade's: it comes back to the alpha it had
    // before the fade-out.
    const float shown = fadedOut_ ? alphaBeforeFadeOut_ : group->alpha();
    fadedOut_ = false;
    group->SetAlpha(0.0f);
    engine::DOFade(group, shown, duration);
}

void CanvasFader::DisableChildsAfterFadeOut(float duration) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        // With no fade to wait for, the children go off at once.
        SetChildrenActive(false);
        return;
    }
    engine::Tweens::Kill(group);
    // Only the first fade-out records the alpha. If a group kept at 0.5 is told to fade out again
    // when it has reached 0.2, the stored value stays 0.5.
    if (!fadedOut_) alphaBeforeFadeOut_ = group->alpha();
    fadedOut_ = true;
    const engine::Ref<CanvasFader> self(this);
    // The children are switched off on completion, so killing this tween early leaves them on.
    engine::DOFade(group, 0.0f, duration)->OnComplete([self] {
        if (CanvasFader* fader = self.Get()) fader->SetChildrenActive(false);
    });
}

// Heads for full alpha whatever the group had before, and leaves the children's active state
// alone.
void CanvasFader::FadeIn(float duration) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::Tweens::Kill(group);
        engine::DOFade(group, 1.0f, duration);
    }
}

void CanvasFader::FadeOut(float duration) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        engine::Tweens::Kill(group);
        engine::DOFade(group, 0.0f, duration);
    }
}
