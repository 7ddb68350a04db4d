#pragma once
// NotebookAnimations: a sticker popping up beside the notebook (from scale 0 to targetScale over duration,
// back-out easing, with the appear sound) and settling on it (to finalScale over finalDuration, linear,
// then the callback). Main thread only.
#include <functional>

#include "framework/ZqdSingleton.h"

namespace engine {
class Transform;
}

namespace ZQD::NamesOfAllah {

class NotebookAnimations : public ZQD::Singleton<NotebookAnimations> {
public:
    NotebookAnimations() { OptOutOfFrameCalls(); }

    float targetScale = 1.0f;
    float duration = 0.3f;
    float finalScale = 0.8f;
    float finalDuration = 0.2f;

    void PlayStickersSpawnAnimation(engine::Transform* sticker);
    void PlaceStickerOnNotebookAnimation(engine::Transform* sticker, std::function<void()> callback);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};

}  // namespace ZQD::NamesOfAllah
