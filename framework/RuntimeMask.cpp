#include "framework/RuntimeMask.h"

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteMask.h"

void RuntimeMask::OnEnable() {
    if (gameObject()->GetComponent<engine::SpriteMask>()) return;
    // NOTE: our mask always sorts from the sprite's centre, the point this mask asks for.
    engine::SpriteMask* mask = gameObject()->AddComponent<engine::SpriteMask>();
    mask->SetSprite(maskSprite.Get());
    mask->SetAlphaCutoff(0.2f);
    mask->SetIsCustomRangeActive(false);
}

void RuntimeMask::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("maskSprite", maskSprite);
}
