#pragma once
// PopUpController: the destroy helper templates wire their close buttons to. DestroyObj destroys the given
// object (at the end of the frame) and logs one line; nothing given, nothing happens. The method
// "DestroyObj" takes the object as its argument when called from a scene. Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"

class PopUpController : public engine::ScriptBehaviour {
public:
    PopUpController();

    static void DestroyObj(engine::GameObject* object);

    // What a scene's call list reaches.
    void DestroyObject(engine::GameObject* object) { DestroyObj(object); }
};
