#pragma once
// Registers the page folder's component types with scene loading. The app calls it once at start-up
// (app/AppComponents); tests that load these types from documents call it in SetUp. Safe to call again.
void RegisterPageComponents();
