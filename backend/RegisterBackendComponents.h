#pragma once
// Registers the backend managers' component types with scene loading (the loading scene holds them).
// The app calls it once at start-up; tests that load them from documents call it in SetUp.
void RegisterBackendComponents();
