#pragma once
// SaveAndLoadData: a component with no fields and no behaviour. Older scenes carry it on some objects, so the
// type must exist for them to load; nothing reads it.
#include "platform/engine/ScriptBehaviour.h"

class SaveAndLoadData : public engine::ScriptBehaviour {
public:
    SaveAndLoadData();
};
