/*
 * Collects children, fades sprites or images, and picks an object's renderer. Both kinds of fade
 * go through one template, which starts a separate tween for each component found.
 */
#include "framework/GameObjectExtensionMethod.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

using namespace engine;

std::vector<Transform*> GameObjectExtensionMethod::GetTopLevelChildren(Transform* parent) {
    if (!parent) return {};
    return parent->Children();
}

namespace {

template <class T>
std::shared_ptr<Tween> FadeAll(const std::vector<T*>& targets, float opacity, float duration) {
    // Only the first tween goes back to the caller, so killing it or adding a callback to it
    // leaves the other targets' fades untouched. An empty list yields nullptr.
    std::shared_ptr<Tween> first;
    for (T* target : targets) {
        // Without this an earlier fade would keep writing the same alpha as the new one.
        Tweens::Kill(target, false);
        auto tween = DOFade(target, opacity, duration);
        if (!first) first = tween;
    }
    return first;
}

}  // namespace

std::shared_ptr<Tween> GameObjectExtensionMethod::SetOpacity(Component* child, float opacity, float duration) {
    if (!child) return nullptr;
    const auto sprites = child->GetComponentsInChildren<SpriteRenderer>();
    if (!sprites.empty()) return FadeAll(sprites, opacity, duration);
    return FadeAll(child->GetComponentsInChildren<Image>(), opacity, duration);
}

Renderer* GameObjectExtensionMethod::GetRenderer(GameObject* child) {
    if (!child) return nullptr;
    if (auto* skeleton = child->GetComponent<SkeletonAnimation>()) return skeleton;
    // An object with neither component gives nullptr, so callers must test the result.
    return child->GetComponent<SpriteRenderer>();
}
