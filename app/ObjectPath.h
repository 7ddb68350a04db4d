#pragma once
// ObjectPath: finds a game object by the path scripts use, "HomeScene/Canvas/Rows/Row0": the first
// segment names a loaded scene (or "DontDestroyOnLoad"), the second a root object of it, the rest the path
// below that root. Inactive objects are found too; the caller decides whether that matters.
//
// - Names may contain spaces but not '/'. Empty segments ("A//B", a trailing '/') are errors.
// - When several objects match (siblings with the same name), an active one is preferred, then the first
//   in tree order.
#include <string>
#include <string_view>

#include "platform/store/Result.h"

namespace engine {
class GameObject;
}

namespace app {

class ObjectPath {
public:
    // The object, or an error saying which part of the path was not found.
    static engine::Result<engine::GameObject*> Resolve(std::string_view path);

    // The full path of an object as Resolve reads it ("Scene/Root/Child").
    static std::string Of(const engine::GameObject* object);

    // Why an object is not active in the hierarchy: the path of the nearest object (itself or an
    // ancestor) whose own active flag is off; empty when it is active.
    static std::string InactiveBecause(const engine::GameObject* object);
};

}  // namespace app
