#pragma once
// SpriteGetSize: kept so the scenes that carry it load; it has no fields and no behaviour.
#include "platform/engine/MonoBehaviour.h"

class SpriteGetSize : public engine::MonoBehaviour {
public:
    SpriteGetSize() { OptOutOfFrameCalls(); }
};
