#pragma once
// TriggerQueryRequest: one owner's claim that 2D queries report trigger colliders. Boards, keys, notebooks,
// mazes and boxes each hold one while they live; the switch (Physics2D::queriesHitTriggers) is on while any
// claim is held and goes off when the last one is let go, so one owner's end never switches it off under
// another live owner.
//
// - Acquire turns the switch on and counts the claim once (a second Acquire of the same request does
//   nothing); Release drops that claim, and the last release turns the switch off. A request releases
//   itself when destroyed, so a member of a component lets go with the component.
// - HeldCount is the number of claims held now. Physics2D::SetQueriesHitTriggers stays for callers that set
//   the switch directly; it does not change the count, and the next first Acquire or last Release sets the
//   switch again.
// Main thread only.
#include "platform/engine/ResetRegistry.h"

namespace engine {

class TriggerQueryRequest {
public:
    TriggerQueryRequest() = default;
    ~TriggerQueryRequest() { Release(); }
    TriggerQueryRequest(const TriggerQueryRequest&) = delete;
    TriggerQueryRequest& operator=(const TriggerQueryRequest&) = delete;

    void Acquire();
    void Release();
    bool held() const { return held_; }

    static int HeldCount();
    // Forgets every claim (between tests); the switch itself is reset with the physics settings.
    static void ResetForTests();

private:
    bool held_ = false;
    int generation_ = 0;
};

inline const ResetRegistration registerTriggerQueryRequestReset{ResetStage::Engine, "TriggerQueryRequest",
                                                                &TriggerQueryRequest::ResetForTests};

}  // namespace engine
