#pragma once
// RealTimePacing: keeps a headless run's virtual clock from running ahead of real time while real
// I/O is in flight.
//
// Scripted runs step a VirtualClock as fast as the machine allows. That is right for everything the
// app times itself, but a loopback web request, its time-out and its fallback happen in real time: if
// `wait 10` finished in a millisecond of real time, every request would time out (or never complete)
// inside the script's ten seconds. So whoever starts real I/O (a web request, a download, a mail) calls
// Begin(), and End() when it completes or fails; while the count is above zero, MainLoop's headless
// stepping sleeps so that virtual time never gets ahead of real time. With the count at zero, virtual
// time runs free again.
//
// - Begin and End may be called from any thread and must pair up; an End without a Begin is refused
//   with a warning. Scope does the pairing for a block.
// - Pacing has no effect on the real-time loop (its clock is real time already).
#include <atomic>

namespace engine {

class RealTimePacing {
public:
    static void Begin();
    static void End();
    // True while any Begin is not yet matched by an End.
    static bool Active();
    // How many are in flight.
    static int Count();

    class Scope {
    public:
        Scope() { Begin(); }
        ~Scope() { End(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

}  // namespace engine
