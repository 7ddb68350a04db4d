#pragma once
// SpriteGetSize: kept so the scenes that carry it load; it has no fields and no behaviour.
#include "platform/engine/ScriptBehaviour.h"

class SpriteGetSize : public engine::ScriptBehaviour {
public:
    SpriteGetSize() { OptOutOfFrameCalls(); }
};
