#pragma once
// ObjectDump: the live object tree as JSON, for the scripted driver's `dump FILE` and for debugging.
//
//   { "activeScene": "HomeScene",
//     "scenes": [ { "name": "HomeScene", "buildIndex": 7, "active": true, "persistent": false,
//                   "objects": [ { "name": "Canvas", "activeSelf": true, "activeInHierarchy": true,
//                                  "components": [ { "type": "Canvas", "enabled": true, "fields": { ... } } ],
//                                  "children": [ ... ] } ] } ] }
//
// - Every loaded scene in load order, then the persistent (DontDestroyOnLoad) scene when there is one;
//   templates are not listed.
// - Fields are written by JsonFieldWriter. A reference reads as the target's object path with its scene
//   ("HomeScene/Canvas/Panel"), plus ":Type" for a component ("HomeScene/Canvas/Panel:Button"), or "@path"
//   for a template or asset, or null.
// - Component types not in the ComponentRegistry show their C++ name.
#include <nlohmann/json.hpp>

namespace engine {

class ObjectDump {
public:
    static nlohmann::json DumpObjectTree();
};

// The same, for callers that prefer a plain function.
inline nlohmann::json DumpObjectTree() { return ObjectDump::DumpObjectTree(); }

}  // namespace engine
