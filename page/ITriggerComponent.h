#pragma once
// ITriggerComponent: a part that trigger zones tell about arriving and leaving. TriggerEnter gets the zone's
// transform and the zone; TriggerExit says the part left the zone it entered last. Main thread only.
namespace engine {
class Transform;
}
class TriggerZoneBase;

class ITriggerComponent {
public:
    virtual ~ITriggerComponent() = default;
    virtual void TriggerEnter(engine::Transform* obj, TriggerZoneBase* triggerZone) = 0;
    virtual void TriggerExit() = 0;
};
