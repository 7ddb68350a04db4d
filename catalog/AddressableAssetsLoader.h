#pragma once
// AddressableAssetsLoader: a marker component that content scenes place; it has no fields and no behaviour
// of its own.
#include "platform/engine/MonoBehaviour.h"

class AddressableAssetsLoader : public engine::MonoBehaviour {
public:
    AddressableAssetsLoader() { OptOutOfFrameCalls(); }
};
