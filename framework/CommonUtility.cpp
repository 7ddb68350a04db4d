/*
 * Finds an object by name in a hierarchy, or a template by path, and returns a borrowed pointer;
 * with several objects of one name the first visited wins.
 */
#include "framework/CommonUtility.h"

#include "platform/engine/GameObject.h"
#include "platform/serial/Resources.h"

using namespace engine;

GameObject* CommonUtility::findChildByName(GameObject* go, std::string_view childname, bool includeInactive) {
    if (!go) return nullptr;
    for (Transform* t : go->GetComponentsInChildren<Transform>(includeInactive))
        if (t->gameObject()->name() == childname) return t->gameObject();
    return nullptr;
}

GameObject* CommonUtility::loadObject(std::string_view path) { return Resources::Load<GameObject>(path); }
