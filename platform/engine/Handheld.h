#pragma once

#include "platform/engine/ResetRegistry.h"
// Handheld: the calls a phone build makes on its hardware, as desktop stand-ins.
//
// - Vibrate() shakes a phone; the desktop has nothing to shake, so it only counts the call, and tests
//   read vibrationCount() to see that scene code asked for it.
// - Any thread. ResetForTests() sets the count back to 0.
namespace engine {

class Handheld {
public:
    static void Vibrate();
    static int vibrationCount();
    static void ResetForTests();
};

inline const engine::ResetRegistration registerHandheldReset{engine::ResetStage::Engine, "Handheld",
                                                             &Handheld::ResetForTests};

}  // namespace engine
