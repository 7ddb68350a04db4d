#pragma once
// SpriteStateModifier: switches every active Sprite_Opacity on its object and below it to the active or the
// inactive state from a scene event. Main thread only.
#include "platform/engine/ScriptBehaviour.h"

class SpriteStateModifier : public engine::ScriptBehaviour {
public:
    SpriteStateModifier() { OptOutOfFrameCalls(); }

    void SetSpritesActive() { SetSpritesActive(true); }
    void SetSpritesInactive() { SetSpritesActive(false); }
    void SetSpritesActive(bool isTrue);

    static void RegisterMethods();
};
