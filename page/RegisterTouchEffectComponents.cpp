/*
 * Enters by name the components that react to rubbing, painting, tracing and magnifying, together
 * with path movers, a particle effect and the colour wheel. For each group the types go to the
 * component registry first, and then the classes with callable operations add them through
 * RegisterMethods. The function holds no state, so a second call repeats every line.
 */
#include "page/RegisterTouchEffectComponents.h"

#include "page/AdjustBuildMosqueColliders.h"
#include "page/ColorWheelControl.h"
#include "page/ColorWheelGetColor.h"
#include "page/FadeOnRub.h"
#include "page/FollowPath.h"
#include "page/FollowTarget.h"
#include "page/LetterPainter.h"
#include "page/LetterPainter_ColourButton.h"
#include "page/LetterPainter_Tracing.h"
#include "page/LookAtRotation.h"
#include "page/MagnifierDraggable.h"
#include "page/MagnifierModule.h"
#include "page/MagnifyingGlass.h"
#include "page/MagnifyingUIManager.h"
#include "page/Particles_SoapBubble.h"
#include "page/SpriteStateModifier.h"
#include "page/Sprite_ClearAlphaDraw.h"
#include "page/Sprite_Opacity.h"
#include "page/Sprite_Swap.h"
#include "page/TempDraggable.h"
#include "page/TweenPositionSequence.h"
#include "page/Waypoint.h"
#include "page/SplineMover.h"
#include "page/WaypointMaster.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterTouchEffectComponents() {
    using engine::ComponentRegistry;
    // Rubbing and sprite states.
    ComponentRegistry::Register<FadeOnRub>("FadeOnRub");
    // Sprite_ClearAlphaDraw is the one type of this group without a RegisterMethods call below.
    ComponentRegistry::Register<Sprite_ClearAlphaDraw>("Sprite_ClearAlphaDraw");
    ComponentRegistry::Register<Sprite_Opacity>("Sprite_Opacity");
    ComponentRegistry::Register<Sprite_Swap>("Sprite_Swap");
    ComponentRegistry::Register<SpriteStateModifier>("SpriteStateModifier");
    FadeOnRub::RegisterMethods();
    Sprite_Opacity::RegisterMethods();
    Sprite_Swap::RegisterMethods();
    SpriteStateModifier::RegisterMethods();
    // Painting and tracing letters.
    ComponentRegistry::Register<LetterPainter>("LetterPainter");
    ComponentRegistry::Register<LetterPainter_ColourButton>("LetterPainter_ColourButton");
    ComponentRegistry::Register<LetterPainter_Tracing>("LetterPainter_Tracing");
    // Each of the three painter classes adds its own operations; registering LetterPainter alone
    // would not run the calls of the other two.
    LetterPainter::RegisterMethods();
    LetterPainter_ColourButton::RegisterMethods();
    LetterPainter_Tracing::RegisterMethods();
    // Paths and small movers.
    ComponentRegistry::Register<WaypointMaster>("WaypointMaster");
    ComponentRegistry::Register<Waypoint>("Waypoint");
    ComponentRegistry::Register<FollowPath>("FollowPath");
    ComponentRegistry::Register<SplineMover>("SplineMover");
    ComponentRegistry::Register<FollowTarget>("FollowTarget");
    ComponentRegistry::Register<LookAtRotation>("LookAtRotation");
    ComponentRegistry::Register<TweenPositionSequence>("TweenPositionSequence");
    ComponentRegistry::Register<AdjustBuildMosqueColliders>("AdjustBuildMosqueColliders");
    // Five of the eight path types add operations. Waypoint, FollowPath and FollowTarget have a
    // type entry only, so nothing here makes a method of theirs callable by name.
    WaypointMaster::RegisterMethods();
    SplineMover::RegisterMethods();
    LookAtRotation::RegisterMethods();
    TweenPositionSequence::RegisterMethods();
    AdjustBuildMosqueColliders::RegisterMethods();
    // Particles under the finger.
    ComponentRegistry::Register<Particles_SoapBubble>("Particles_SoapBubble");
    // The operations are added on ParticlesControllerBase, not on Particles_SoapBubble. Its
    // declaration arrives through one of the headers above, so dropping an include that looks
    // unrelated can break this line.
    ParticlesControllerBase::RegisterMethods();
    // The colour wheel.
    ComponentRegistry::Register<ColorWheelControl>("ColorWheelControl");
    ComponentRegistry::Register<ColorWheelGetColor>("ColorWheelGetColor");
    ColorWheelControl::RegisterMethods();
    ColorWheelGetColor::RegisterMethods();
    // The picture-book magnifier.
    ComponentRegistry::Register<MagnifyingGlass>("MagnifyingGlass");
    ComponentRegistry::Register<MagnifierModule>("MagnifierModule");
    ComponentRegistry::Register<MagnifyingUIManager>("MagnifyingUIManager");
    ComponentRegistry::Register<TempDraggable>("TempDraggable");
    ComponentRegistry::Register<MagnifierDraggable>("MagnifierDraggable");
    // Of the five magnifier types only MagnifyingUIManager adds operations here; an operation
    // added to another one needs its own call beside this.
    MagnifyingUIManager::RegisterMethods();
}
