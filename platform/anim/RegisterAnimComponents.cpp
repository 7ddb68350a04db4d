/*
 * Makes the animation library known to the engine by handing component types to ComponentRegistry,
 * one file loader per asset type to Resources, and the built-in bindings to AnimationBindings.
 */
#include "platform/anim/RegisterAnimComponents.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationBindings.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/UiSkeletonAnimation.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Resources.h"

namespace engine {

namespace {

// Wraps T::FromFile, whose result holds a pointer to T, into the loader signature Resources takes,
// which holds a pointer to Object. The result must be unpacked and rebuilt for that upcast;
// ownership moves along, and a load error is passed on unchanged. T must derive from Object.
template <class T>
Resources::Loader LoaderFor() {
    return [](const std::filesystem::path& file) -> Result<std::unique_ptr<Object>> {
        auto loaded = T::FromFile(file);
        if (!loaded.ok()) return Error(loaded.error());
        return std::unique_ptr<Object>(std::move(loaded.value()));
    };
}

}  // namespace

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<Animation>("Animation");
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<UiSkeletonAnimation>("UiSkeletonAnimation");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");

    Resources::RegisterLoader({".anim.json"}, LoaderFor<AnimationClip>());
    Resources::RegisterLoader({".controller.json"}, LoaderFor<AnimatorController>());
    Resources::RegisterLoader({".rig.json"}, LoaderFor<SkeletonData>());

    AnimationBindings::RegisterBuiltIns();
}

}  // namespace engine
