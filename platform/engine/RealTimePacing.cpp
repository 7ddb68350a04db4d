/*
 * Counts real I/O in flight in one atomic shared by all threads.
 */
#include "platform/engine/RealTimePacing.h"

#include "platform/engine/Debug.h"

namespace engine {

namespace {
std::atomic<int> inFlight{0};
}  // namespace

void RealTimePacing::Begin() { inFlight.fetch_add(1); }

void RealTimePacing::End() {
    int count = inFlight.load();
    // A failed exchange reloads count and retries; success leaves count above zero, skipping the
    // warning.
    while (count > 0 && !inFlight.compare_exchange_weak(count, count - 1)) {}
    if (count <= 0) Debug::LogWarning("RealTimePacing: End() without a matching Begin(); ignored");
}

bool RealTimePacing::Active() { return inFlight.load() > 0; }

int RealTimePacing::Count() { return inFlight.load(); }

}  // namespace engine
