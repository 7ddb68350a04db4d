#pragma once
// Registers the framework's component and configuration-asset types with scene loading. The app calls it
// once at start-up after the platform's registrations; tests that load framework types from documents call
// it in SetUp. Safe to call more than once.
void RegisterFrameworkComponents();
