/*
 * Start caches the skeleton reference; ChangeColor(color) stores the color in newColor before
 * applying it, so a later ChangeColor() repeats that color, and a call without a valid rig still
 * keeps it.
 */
#include "story/SpineColor.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/GameObject.h"

void SpineColor::Start() {
    skeleton = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
}

void SpineColor::ChangeColor() {
    if (engine::SkeletonAnimation* rig = skeleton.Get(); rig && rig->valid()) rig->skeleton().SetColor(newColor);
}

void SpineColor::ChangeColor(engine::Color color) {
    newColor = color;
    ChangeColor();
}

void SpineColor::Fields(engine::FieldVisitor& visitor) { visitor.Field("newColor", newColor); }
