#include "story/RegisterSceneEventComponents.h"

#include "platform/serial/ComponentRegistry.h"
#include "story/EventCallByCount.h"
#include "story/EventCallByID.h"
#include "story/EventContainer.h"
#include "story/EventsSequence_Call.h"
#include "story/RandomWeightEvent.h"
#include "story/SceneAnimationEvent.h"
#include "story/SceneAnimationEventReset.h"

void RegisterSceneEventComponents() {
    using engine::ComponentRegistry;
    // Event holders and selectors.
    ComponentRegistry::Register<SceneAnimationEvent>("SceneAnimationEvent");
    ComponentRegistry::Register<SceneAnimationEventReset>("SceneAnimationEventReset");
    ComponentRegistry::Register<EventContainer>("EventContainer");
    ComponentRegistry::Register<EventsSequence_Call>("EventsSequence_Call");
    ComponentRegistry::Register<RandomWeightEvent>("RandomWeightEvent");
    ComponentRegistry::Register<EventCallByID>("EventCallByID");
    ComponentRegistry::Register<EventCallByCount>("EventCallByCount");
    SceneAnimationEvent::RegisterMethods();
    EventContainer::RegisterMethods();
    EventsSequence_Call::RegisterMethods();
    RandomWeightEvent::RegisterMethods();
    EventCallByID::RegisterMethods();
    EventCallByCount::RegisterMethods();
}
