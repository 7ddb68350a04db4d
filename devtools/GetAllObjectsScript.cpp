/*
 * Records the names of the direct children once at start; deeper descendants are not visited and
 * later renames do not show.
 */
#include "devtools/GetAllObjectsScript.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void GetAllObjectsScript::Start() {
    engine::Transform* parent = transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        const std::string name = parent->GetChild(i)->gameObject()->name();
        engine::Debug::Log("childName= " + name);
        objects.push_back(name);
    }
}
