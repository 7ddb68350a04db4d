#include "platform/physics/TriggerQueryRequest.h"

#include "platform/physics/Physics2D.h"

namespace engine {

namespace {
int& Count() {
    static int count = 0;
    return count;
}
// Bumped by ResetForTests, so a request held across a reset does not release a claim it no longer has.
int& Generation() {
    static int generation = 0;
    return generation;
}
}  // namespace

void TriggerQueryRequest::Acquire() {
    if (held_) return;
    held_ = true;
    generation_ = Generation();
    if (Count()++ == 0) Physics2D::SetQueriesHitTriggers(true);
}

void TriggerQueryRequest::Release() {
    if (!held_) return;
    held_ = false;
    if (generation_ != Generation() || Count() <= 0) return;
    if (--Count() == 0) Physics2D::SetQueriesHitTriggers(false);
}

int TriggerQueryRequest::HeldCount() { return Count(); }

void TriggerQueryRequest::ResetForTests() {
    Count() = 0;
    ++Generation();
}

}  // namespace engine
