#pragma once
// RuntimeMask: gives its object a sprite mask when enabled: sprite maskSprite, alpha cut-off 0.2, no custom
// sorting range. An object that already has a sprite mask keeps it (enabling again adds none). Main thread.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

class RuntimeMask : public engine::ScriptBehaviour {
public:
    engine::Ref<engine::Sprite> maskSprite;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};
