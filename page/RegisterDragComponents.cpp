/*
 * Fills the component registry with the types behind dragging, part puzzles, trigger zones,
 * tappable sprites and long presses, and the method registry with operations that can be called on
 * them by name. The single function runs straight through, group by group, and keeps no state
 * except one flag. A class with operations adds them through its own static RegisterMethods;
 * PuzzleDropAndPickup is the exception, as its two are added in place.
 */
#include "page/RegisterDragComponents.h"

#include "page/Draggable.h"
#include "page/FrontMost2DClick.h"
#include "page/LongPointerDownTrigger.h"
#include "page/LongPointerDownUI.h"
#include "page/ObjectInteraction.h"
#include "page/SpriteTapAnimation.h"
#include "page/SpriteTapBase.h"
#include "page/SpriteTapEvents.h"
#include "page/SpriteTapEvents_Toggle.h"
#include "page/SpriteTapInteractivePage.h"
#include "page/SpriteTapInteractivePage_Toggle.h"
#include "page/SpriteTapSmarts.h"
#include "page/SpriteTapSmartsReset.h"
#include "page/SpriteTapSmarts_Toggle.h"
#include "page/DraggableJigsawPart_Dynamic.h"
#include "page/DraggableJigsawPart_Static.h"
#include "page/DraggableObject.h"
#include "page/DroppableObject.h"
#include "page/PuzzleCondition.h"
#include "page/PuzzleDropAndPickup.h"
#include "page/PuzzleJigsaw.h"
#include "page/PuzzleSequencer.h"
#include "page/TriggerZonePuzzleJigsawDynamic.h"
#include "page/Target_GenericFunc.h"
#include "page/TriggerRaycast.h"
#include "page/TriggerZoneImplement.h"
#include "page/TriggerZoneMovable.h"
#include "page/TriggerableObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/ComponentRegistry.h"

// The type entries have no guard here and run again on every call, so a repeated call relies on
// the registry accepting the same name and type twice.
void RegisterDragComponents() {
    using engine::ComponentRegistry;
    // Draggable gets operations but no type entry in this function, while DraggableObject below
    // gets both.
    Draggable::RegisterMethods();
    // Parts the child drags.
    ComponentRegistry::Register<DraggableObject>("DraggableObject");
    ComponentRegistry::Register<DroppableObject>("DroppableObject");
    // The string is the lookup key and is independent of the C++ name: renaming the class leaves
    // the key as it is, and changing the key breaks documents that use the old one.
    ComponentRegistry::Register<DraggableJigsawPart_Static>("DraggableJigsawPart_Static");
    ComponentRegistry::Register<DraggableJigsawPart_Dynamic>("DraggableJigsawPart_Dynamic");
    DraggableObject::RegisterMethods();
    // Puzzles of parts acted on in turn.
    ComponentRegistry::Register<PuzzleSequencer>("PuzzleSequencer");
    ComponentRegistry::Register<PuzzleJigsaw>("PuzzleJigsaw");
    ComponentRegistry::Register<PuzzleDropAndPickup>("PuzzleDropAndPickup");
    // PuzzleSequencer derives from PuzzleBase, whose own operations are added in
    // RegisterPuzzleComponents, not here.
    PuzzleSequencer::RegisterMethods();
    ComponentRegistry::Register<PuzzleCondition>("PuzzleCondition");
    PuzzleCondition::RegisterMethods();
    PuzzleJigsaw::RegisterMethods();
    // The static is initialised on the first pass only, so later calls skip both registrations.
    // The && stops at the first one that returns false, in which case Remove is not attempted
    // after a failed Drop.
    static const bool registered =
        engine::MethodRegistry::Register<PuzzleDropAndPickup>("Drop", &PuzzleDropAndPickup::Drop) &&
        engine::MethodRegistry::Register<PuzzleDropAndPickup>("Remove", &PuzzleDropAndPickup::Remove);
    (void)registered;
    // Trigger zones and what they notify.
    ComponentRegistry::Register<TriggerZoneImplement>("TriggerZoneImplement");
    ComponentRegistry::Register<TriggerRaycast>("TriggerRaycast");
    ComponentRegistry::Register<TriggerZoneMovable>("TriggerZoneMovable");
    ComponentRegistry::Register<TriggerableObject>("TriggerableObject");
    ComponentRegistry::Register<TriggerZonePuzzleJigsawDynamic>("TriggerZonePuzzleJigsawDynamic");
    ComponentRegistry::Register<Target_GenericFunc>("Target_GenericFunc");
    // Three of the six types in this group add operations; the other three have a type entry
    // alone, so a new operation on one of those needs a registration call too.
    TriggerZoneImplement::RegisterMethods();
    TriggerRaycast::RegisterMethods();
    Target_GenericFunc::RegisterMethods();
    // Tappable sprites.
    ComponentRegistry::Register<FrontMost2DClick>("FrontMost2DClick");
    ComponentRegistry::Register<ObjectInteraction>("ObjectInteraction");
    ComponentRegistry::Register<SpriteTapAnimation>("SpriteTapAnimation");
    ComponentRegistry::Register<SpriteTapBase>("SpriteTapBase");
    ComponentRegistry::Register<SpriteTapEvents>("SpriteTapEvents");
    ComponentRegistry::Register<SpriteTapEvents_Toggle>("SpriteTapEvents_Toggle");
    ComponentRegistry::Register<SpriteTapInteractivePage>("SpriteTapInteractivePage");
    ComponentRegistry::Register<SpriteTapInteractivePage_Toggle>("SpriteTapInteractivePage_Toggle");
    ComponentRegistry::Register<SpriteTapSmarts>("SpriteTapSmarts");
    ComponentRegistry::Register<SpriteTapSmartsReset>("SpriteTapSmartsReset");
    ComponentRegistry::Register<SpriteTapSmarts_Toggle>("SpriteTapSmarts_Toggle");
    // Four of the eleven tap types add operations here; the Smarts variants and
    // SpriteTapEvents_Toggle are among those that do not.
    SpriteTapBase::RegisterMethods();
    SpriteTapInteractivePage::RegisterMethods();
    SpriteTapInteractivePage_Toggle::RegisterMethods();
    SpriteTapEvents::RegisterMethods();
    // Long press and its ring.
    ComponentRegistry::Register<LongPointerDownTrigger>("LongPointerDownTrigger");
    ComponentRegistry::Register<LongPointerDownUI>("LongPointerDownUI");
    LongPointerDownUI::RegisterMethods();
}
