/*
 * Holds what the show/hide animations share: an optional show at start, transform lookups that are
 * kept, and ownership of the one running tween.
 */
#include "framework/TweenAnim.h"

#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

void TweenAnim::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("animTime", animTime);
    visitor.Field("startingAnimDelay", startingAnimDelay);
    visitor.Field("endingAnimDelay", endingAnimDelay);
    visitor.Field("startingEase", startingEase);
    visitor.Field("endingEase", endingEase);
    visitor.Field("autoShowOnStart", autoShowOnStart);
}

void TweenAnim::Start() {
    if (autoShowOnStart) Show(nullptr);
}

engine::Transform* TweenAnim::MyTransform() {
    if (!myTransform_) myTransform_ = engine::Ref<engine::Transform>(transform());
    return myTransform_.Get();
}

engine::RectTransform* TweenAnim::MyRectTransform() {
    if (!myRectTransform_) {
        auto* rect = GetComponent<engine::RectTransform>();
        if (!rect) {
            // The failed lookup is not remembered, so each later call searches and logs again
            // until a rect transform is found.
            engine::Debug::LogError(kNoRectTransformMessage + gameObject()->name());
            return nullptr;
        }
        myRectTransform_ = engine::Ref<engine::RectTransform>(rect);
    }
    return myRectTransform_.Get();
}

void TweenAnim::TakeOver(std::shared_ptr<engine::Tween> tween) {
    // Handing in the tween already running leaves it alive; handing in null just stops the current
    // one.
    if (running_ && running_ != tween) running_->Kill();
    running_ = std::move(tween);
}
