#pragma once
// AvatarPRefabController: an empty marker component of the profile screen's avatar items.
#include "platform/engine/ScriptBehaviour.h"

class AvatarPRefabController : public engine::ScriptBehaviour {
public:
    AvatarPRefabController() { OptOutOfFrameCalls(); }
};
