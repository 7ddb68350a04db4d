#pragma once
// FillCirclesScript: a page indicator of circles: ChangeFill(i) gives circle i filledSprite and every other
// circle notFilledSprite (an index outside the list fills none). It shows page 0 when it starts.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class FillCirclesScript : public engine::ScriptBehaviour {
public:
    FillCirclesScript() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<engine::Image>> circles;
    engine::Ref<engine::Sprite> filledSprite;
    engine::Ref<engine::Sprite> notFilledSprite;

    void ChangeFill(int index);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override { ChangeFill(0); }
};
