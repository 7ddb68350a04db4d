#pragma once
// The app's own component types, registered with scene loading after the platform's (PlatformStartup).
// One call per subsystem folder; safe to call more than once.
namespace app {

void RegisterAppComponents();

}  // namespace app
