#include "platform/engine/Handheld.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<int> vibrations{0};

}  // namespace

void Handheld::Vibrate() { vibrations.fetch_add(1); }

int Handheld::vibrationCount() { return vibrations.load(); }

void Handheld::ResetForTests() { vibrations.store(0); }

}  // namespace engine
