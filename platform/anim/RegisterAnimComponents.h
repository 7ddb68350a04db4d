#pragma once
// Registers this library's component types (Animator, Animation, SkeletonAnimation, ParticleSystem) with
// ComponentRegistry, its asset loaders with Resources, and the built-in animatable properties with
// AnimationBindings. The app calls it at start-up, tests in SetUp. Safe to call more than once.
//
// Loaders (Resources paths carry no extension, so Load<AnimationClip>("Anim/Walk") reads
// resources/Anim/Walk.anim.json):
//   ".anim.json"        AnimationClip
//   ".controller.json"  AnimatorController
//   ".rig.json"         SkeletonData
// NOTE: Resources tries "<path>.json" (a template) before any loader, and the loaders in this order, so
// give a clip, a controller, a rig and a template in one folder different base names.
namespace engine {

void RegisterAnimComponents();

}  // namespace engine
