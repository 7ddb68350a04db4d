/*
 * Links one list item to the den: SetBackgroundIconDataOnScroll fills its pictures, and Start
 * wires a button whose tap reaches DenManager with the item's index.
 */
#include "rewards/BackgroundDataManager.h"

#include "platform/ui/Button.h"
#include "rewards/DenManager.h"

void BackgroundDataManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("backgroundImage", backgroundImage);
    visitor.Field("icon", icon);
    visitor.Field("BackgroundIndex", BackgroundIndex);
}

void BackgroundDataManager::Start() {
    engine::Button* button = gameObject()->GetComponent<engine::Button>();
    if (!button) button = gameObject()->AddComponent<engine::Button>();
    // The listener holds a Ref instead of a bare this, so a tap arriving after the item is
    // destroyed does nothing.
    engine::Ref<BackgroundDataManager> self(this);
    button->onClick.AddListener([self] {
        if (BackgroundDataManager* alive = self.Get()) alive->OnTapped();
    });
}

void BackgroundDataManager::OnTapped() {
    if (DenManager* den = DenManager::Instance()) den->SetBackground(BackgroundIndex, false);
    DenManager::BackgroundIndex.Invoke(BackgroundIndex);
}

void BackgroundDataManager::SetBackgroundIconDataOnScroll(engine::Sprite* frame, engine::Sprite* picture, float alpha,
                                                          bool locked) {
    if (engine::Image* frameImage = backgroundImage.Get()) {
        frameImage->SetSprite(frame);
        // The lock mark is the child at index 1, so a frame with fewer than two children is
        // skipped.
        if (frameImage->transform()->childCount() > 1)
            frameImage->transform()->GetChild(1)->gameObject()->SetActive(locked);
    }
    if (engine::Image* iconImage = icon.Get()) {
        iconImage->SetSprite(picture);
        // Only the alpha changes; the picture keeps its tint.
        engine::Color color = iconImage->color();
        color.a = alpha;
        iconImage->SetColor(color);
    }
}
