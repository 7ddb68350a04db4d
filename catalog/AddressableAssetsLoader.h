#pragma once
// AddressableAssetsLoader: a marker component that content scenes place; it has no fields and no behaviour
// of its own.
#include "platform/engine/ScriptBehaviour.h"

class AddressableAssetsLoader : public engine::ScriptBehaviour {
public:
    AddressableAssetsLoader() { OptOutOfFrameCalls(); }
};
