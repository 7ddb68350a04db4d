#pragma once
// Registers the mini-games folder's component types with scene loading. The app calls it once at
// start-up (app/AppComponents); tests that load these types from documents call it in SetUp. Safe to call
// more than once.
void RegisterMinigamesComponents();
