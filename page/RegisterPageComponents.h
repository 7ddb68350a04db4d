#pragma once
// Registers the page folder's component types with scene loading and their scene-callable operations. The app
// calls it once at start-up (app/AppComponents); tests that load these types from documents call it in SetUp.
// Safe to call more than once.
void RegisterPageComponents();
