#include "account_ui/FillCirclesScript.h"

void FillCirclesScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("circles", circles);
    engine::SpriteRefAccess::Visit(visitor, "filledSprite", filledSprite);
    engine::SpriteRefAccess::Visit(visitor, "notFilledSprite", notFilledSprite);
}

void FillCirclesScript::ChangeFill(int index) {
    for (std::size_t i = 0; i < circles.size(); ++i)
        if (engine::Image* circle = circles[i].Get())
            circle->SetSprite(static_cast<int>(i) == index ? filledSprite.Get() : notFilledSprite.Get());
}
