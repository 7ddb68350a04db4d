#pragma once
// Object: the base of everything the engine owns and can destroy (game objects and components).
//
// - Destroy is deferred: the object stays usable until the end of the current frame, then its
//   OnDisable/OnDestroy run and every Ref to it reads as absent. DestroyImmediate does it at once.
// - Objects are owned by the engine (a game object owns its components, the runtime owns game objects);
//   code never deletes them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class GameObject;

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    // Destroyed, or marked for destruction at the end of this frame.
    bool IsDestroyPending() const { return destroyPending_; }
    bool IsAlive() const { return liveness_->alive; }

    // Destroys a game object (with its children and components) or a single component at the end of
    // the frame, or after delaySeconds of scaled time.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    static void Destroy(const Ref<Object>& object, float delaySeconds = 0.0f) { Destroy(object.Get(), delaySeconds); }
    static void DestroyImmediate(Object* object);
    // Moves a root game object (or a component's root object) to the persistent scene.
    static void DontDestroyOnLoad(Object* object);

    const std::shared_ptr<Liveness>& LivenessHandle() const { return liveness_; }

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class Runtime;
    friend class GameObject;
    std::shared_ptr<Liveness> liveness_;
    std::string name_;
    int instanceId_;
    bool destroyPending_ = false;
};

}  // namespace engine
