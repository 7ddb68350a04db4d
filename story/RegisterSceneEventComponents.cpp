/*
 * Makes the scene event components known by name and their operations callable by name.
 * Registration is split by owner: some classes enter their own operations through a static
 * RegisterMethods, while the timed and triggered ones are covered by RegisterTimedEventMethods
 * here. A class needs its type entry and, if scenes call it, an operation entry in one of those
 * two places. The type entries are made on every call, the timed operations on the first one only.
 */
#include "story/RegisterSceneEventComponents.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/serial/ComponentRegistry.h"
#include "story/EventAfterDelay.h"
#include "story/EventCallAfterTimeElapse.h"
#include "story/EventCallByCount.h"
#include "story/EventCallByID.h"
#include "story/EventCall_OnRub.h"
#include "story/EventContainer.h"
#include "story/EventIntPageHintController.h"
#include "story/EventOnMonoCallback.h"
#include "story/EventOnSceneCallback.h"
#include "story/EventsSequence_Call.h"
#include "story/EventsWithDelay.h"
#include "story/GenerateValueWithCallback.h"
#include "story/GenericFuncCall.h"
#include "story/IntPageHint.h"
#include "story/PeriodicallyEventCall.h"
#include "story/RandomWeightEvent.h"
#include "story/SceneAnimationEvent.h"
#include "story/SceneAnimationEventReset.h"
#include "story/SceneBasicAnimation.h"
#include "story/Trigger_BeginEndDragEvent.h"

// Declared here because RegisterSceneEventComponents calls it before the definition further down.
static void RegisterTimedEventMethods();

void RegisterSceneEventComponents() {
    using engine::ComponentRegistry;
    // Event holders and selectors.
    ComponentRegistry::Register<SceneAnimationEvent>("SceneAnimationEvent");
    // Registered as a type only; unlike the other holders and selectors in this group, it has no
    // RegisterMethods call below.
    ComponentRegistry::Register<SceneAnimationEventReset>("SceneAnimationEventReset");
    ComponentRegistry::Register<EventContainer>("EventContainer");
    ComponentRegistry::Register<EventsSequence_Call>("EventsSequence_Call");
    ComponentRegistry::Register<RandomWeightEvent>("RandomWeightEvent");
    ComponentRegistry::Register<EventCallByID>("EventCallByID");
    ComponentRegistry::Register<EventCallByCount>("EventCallByCount");
    SceneAnimationEvent::RegisterMethods();
    EventContainer::RegisterMethods();
    EventsSequence_Call::RegisterMethods();
    // Adds the RandomWeightEvent operations, among them MarkEventRowAsUsed, which takes the
    // 1-based row as its single argument. A function-local static inside makes later calls do
    // nothing.
    RandomWeightEvent::RegisterMethods();
    EventCallByID::RegisterMethods();
    EventCallByCount::RegisterMethods();
    // Timed and triggered events.
    ComponentRegistry::Register<EventAfterDelay>("EventAfterDelay");
    ComponentRegistry::Register<EventCallAfterTimeElapse>("EventCallAfterTimeElapse");
    // Shares the operation names Invoke and KillManually with PeriodicallyEventCall. Each class
    // has its own entries, since an operation is registered for a type and a name together.
    ComponentRegistry::Register<EventsWithDelay>("EventsWithDelay");
    ComponentRegistry::Register<PeriodicallyEventCall>("PeriodicallyEventCall");
    ComponentRegistry::Register<EventIntPageHintController>("EventIntPageHintController");
    // Type only, like EventOnMonoCallback and EventOnSceneCallback: none of the three appears in
    // RegisterTimedEventMethods.
    ComponentRegistry::Register<IntPageHint>("IntPageHint");
    ComponentRegistry::Register<EventOnMonoCallback>("EventOnMonoCallback");
    ComponentRegistry::Register<EventOnSceneCallback>("EventOnSceneCallback");
    ComponentRegistry::Register<EventCall_OnRub>("EventCall_OnRub");
    ComponentRegistry::Register<Trigger_BeginEndDragEvent>("Trigger_BeginEndDragEvent");
    // The method list refers to this class through the alias Generate. MultipleRandomInt is cast
    // to its form without arguments, because the bare name covers more than one overload.
    ComponentRegistry::Register<GenerateValueWithCallback>("GenerateValueWithCallback");
    ComponentRegistry::Register<GenericFuncCall>("GenericFuncCall");
    // Has to stay in step with the group above: a type added there gets no callable operation from
    // here until it also has an entry in this function.
    RegisterTimedEventMethods();
    // Presets played by scene events on their own object.
    ComponentRegistry::Register<SceneBasicAnimation>("SceneBasicAnimation");
    // SceneBasicAnimation keeps its own operation list, so a new operation for it belongs in that
    // class and not in RegisterTimedEventMethods.
    SceneBasicAnimation::RegisterMethods();
}

// One operation per name: where a Part gives two forms of one name, the form scenes use is registered
// (MultipleRandomInt without a count, EventCallByID's Invoke with an id).
static void RegisterTimedEventMethods() {
    using engine::MethodRegistry;
    using Generate = GenerateValueWithCallback;
    // Evaluated once, on the first call. Each && depends on the entries before it, so a Register
    // that returns false leaves all later ones out; a failure at ResetProperties would keep even
    // GenericFuncCall's Call_Method from being registered.
    static const bool registered =
        MethodRegistry::Register<EventAfterDelay>("Invoke", &EventAfterDelay::Invoke) &&
        MethodRegistry::Register<EventCallAfterTimeElapse>("ResetProperties",
                                                           &EventCallAfterTimeElapse::ResetProperties) &&
        MethodRegistry::Register<EventCallAfterTimeElapse>("ManuallyStart", &EventCallAfterTimeElapse::ManuallyStart) &&
        MethodRegistry::Register<EventCallAfterTimeElapse>("ManuallyStartWithoutCallback",
                                                           &EventCallAfterTimeElapse::ManuallyStartWithoutCallback) &&
        MethodRegistry::Register<EventCallAfterTimeElapse>("ManuallyStop", &EventCallAfterTimeElapse::ManuallyStop) &&
        MethodRegistry::Register<EventCallAfterTimeElapse>("ManuallyReset", &EventCallAfterTimeElapse::ManuallyReset) &&
        MethodRegistry::Register<EventCallAfterTimeElapse>("Internal_Reset",
                                                           &EventCallAfterTimeElapse::Internal_Reset) &&
        MethodRegistry::Register<EventsWithDelay>("Invoke", &EventsWithDelay::Invoke) &&
        MethodRegistry::Register<EventsWithDelay>("KillManually", &EventsWithDelay::KillManually) &&
        MethodRegistry::Register<PeriodicallyEventCall>("Invoke", &PeriodicallyEventCall::Invoke) &&
        MethodRegistry::Register<PeriodicallyEventCall>("KillManually", &PeriodicallyEventCall::KillManually) &&
        MethodRegistry::Register<EventIntPageHintController>(
            "StepMaster_OnInteractiveSubscene", &EventIntPageHintController::StepMaster_OnInteractiveSubscene) &&
        MethodRegistry::Register<EventIntPageHintController>("ShowHintManually",
                                                             &EventIntPageHintController::ShowHintManually) &&
        MethodRegistry::Register<EventCall_OnRub>("ResetValue", &EventCall_OnRub::ResetValue) &&
        MethodRegistry::Register<EventCall_OnRub>("DisableFunction", &EventCall_OnRub::DisableFunction) &&
        MethodRegistry::Register<Trigger_BeginEndDragEvent>("Enter", &Trigger_BeginEndDragEvent::Enter) &&
        MethodRegistry::Register<Trigger_BeginEndDragEvent>("Exit", &Trigger_BeginEndDragEvent::Exit) &&
        MethodRegistry::Register<Generate>("MultipleRandomInt",
                                           static_cast<void (Generate::*)()>(&Generate::MultipleRandomInt)) &&
        MethodRegistry::Register<Generate>("GenerateInt", &Generate::GenerateInt) &&
        MethodRegistry::Register<GenericFuncCall>("Call_Method", &GenericFuncCall::Call_Method);
    (void)registered;
}
