#pragma once
// ObjectTaskLayer: the task layer a component's timed work runs on, one per object and use, so killing one
// object's layer stops only that object's tasks of that kind.
//
// Layers are negative, away from the fixed layers of the story runtime (0, the event channels on 1, the
// animators on 2, all of which step changes or animator restarts kill), and the two uses never share one:
// a periodic event restarting does not cut off the same object's timed list.
#include "platform/engine/GameObject.h"

class ObjectTaskLayer {
public:
    enum class Use { TimedList = 0, Periodic = 1 };

    static int For(const engine::GameObject* object, Use use) { return ForId(object->GetInstanceID(), use); }
    static constexpr int ForId(int instanceId, Use use) { return -2 * instanceId - static_cast<int>(use); }
};
