#pragma once
// SpriteSetSize: kept so the scenes that carry it load; it has no fields and no behaviour.
#include "platform/engine/MonoBehaviour.h"

class SpriteSetSize : public engine::MonoBehaviour {
public:
    SpriteSetSize() { OptOutOfFrameCalls(); }
};
