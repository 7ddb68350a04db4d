/*
 * Gives a toy object its pictures and switches it between locked and unlocked. SetStatus changes
 * tint, tag and button together, so other code can recognise an unlocked toy by its tag.
 */
#include "rewards/ToyPrefabData.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

void ToyPrefabData::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("toybackgroundImage", toybackgroundImage);
    visitor.Field("toyIconImage", toyIconImage);
    visitor.Field("greyScaleMat", greyScaleMat);
    visitor.Field("isUnlocked", isUnlocked);
}

void ToyPrefabData::SetToyData(engine::Sprite* background, engine::Sprite* icon) {
    if (engine::Image* frame = toybackgroundImage.Get()) frame->SetSprite(background);
    if (engine::Image* picture = toyIconImage.Get()) picture->SetSprite(icon);
}

// The size applies to the icon, not the frame, and only if the icon has a RectTransform.
void ToyPrefabData::SetToyData(engine::Sprite* background, engine::Sprite* icon, engine::Vector2 size) {
    SetToyData(background, icon);
    if (engine::Image* picture = toyIconImage.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(picture->transform())) rect->SetSizeDelta(size);
}

// Locked toys are tinted with greyScaleMat, used here as a colour, and keep their button on for
// clicks; unlocked ones get the "Toy" tag that ToggleBackgroundsSlider looks for.
void ToyPrefabData::SetStatus(bool unlocked) {
    isUnlocked = unlocked;
    if (engine::Image* picture = toyIconImage.Get())
        picture->SetColor(unlocked ? engine::Color{1, 1, 1, 1} : greyScaleMat);
    gameObject()->SetTag(unlocked ? "Toy" : "Untagged");
    if (engine::Button* button = gameObject()->GetComponent<engine::Button>()) button->SetEnabled(!unlocked);
}

engine::Vector2 ToyPrefabData::IconSize() const {
    const engine::Image* picture = toyIconImage.Get();
    const auto* rect = picture ? dynamic_cast<const engine::RectTransform*>(picture->transform()) : nullptr;
    return rect ? rect->sizeDelta() : engine::Vector2{0, 0};
}
