#pragma once
// GetAllObjectsScript: when it starts, lists the names of its object's children in order, in `objects` and
// one log line each ("childName= " + name). A developer aid for checking a scene's layout.
#include <string>
#include <vector>

#include "platform/engine/ScriptBehaviour.h"

class GetAllObjectsScript : public engine::ScriptBehaviour {
public:
    GetAllObjectsScript() { OptOutOfFrameCalls(); }

    std::vector<std::string> objects;

protected:
    void Start() override;
};
