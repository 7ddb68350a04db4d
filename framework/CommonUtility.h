#pragma once
// CommonUtility: finding a child object by name, and reading a shipped template without instantiating it.
// Main thread only.
//
// - findChildByName looks at go itself first, then its descendants depth first; inactive ones only with
//   includeInactive (an inactive go finds nothing without it). Names compare exactly (case-sensitive).
// - loadObject returns the template object (in no scene, never awake): Instantiate a copy to use it. A
//   missing template logs one error (Resources does) and gives nullptr.
#include <string_view>

namespace engine {
class GameObject;
}

class CommonUtility {
public:
    static engine::GameObject* findChildByName(engine::GameObject* go, std::string_view childname,
                                               bool includeInactive);
    static engine::GameObject* loadObject(std::string_view path);
};
