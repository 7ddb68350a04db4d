/*
 * Keeps one spinner through a static reference that Awake claims and OnDestroy releases.
 */
#include "menu/SpinnerLoader.h"

#include "platform/engine/GameObject.h"

void SpinnerLoader::Awake() {
    if (SpinnerLoader* kept = instance.Get(); kept && kept != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<SpinnerLoader>(this);
    engine::Object::DontDestroyOnLoad(gameObject());
}

void SpinnerLoader::OnDestroy() {
    // A rejected copy is destroyed too, and this check stops it from clearing the reference to the
    // kept spinner.
    if (instance.Get() == this) instance.Reset();
}
