#pragma once
// SpriteSetSize: kept so the scenes that carry it load; it has no fields and no behaviour.
#include "platform/engine/ScriptBehaviour.h"

class SpriteSetSize : public engine::ScriptBehaviour {
public:
    SpriteSetSize() { OptOutOfFrameCalls(); }
};
