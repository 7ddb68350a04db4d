#pragma once
// Sprite_Swap: switches its sprite renderer between two sprites by its IsActive state. NOTE: the renderer
// shows Sprite_Inactive while IsActive is true and Sprite_Active while it is false, which scenes rely on;
// it comes alive inactive, showing Sprite_Active. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class Sprite_Swap : public engine::ScriptBehaviour {
public:
    Sprite_Swap() { OptOutOfFrameCalls(); }

    bool isActive = false;
    engine::Ref<engine::Sprite> Sprite_Active;
    engine::Ref<engine::Sprite> Sprite_Inactive;

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { SetSpriteActive(value); }
    void SetSpriteActive(bool isTrue);
    void UpdateSprite();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;

private:
    engine::Ref<engine::SpriteRenderer> spriteRender;
};
