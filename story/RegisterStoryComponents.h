#pragma once
// Registers the story folder's component types with scene loading. The app calls it once at
// start-up (app/AppComponents); tests that load these types from documents call it in SetUp. Safe to call
// more than once.
// It also installs the app's rules on the step sequencer and the book viewer (StepSequencerCore::Install).
void RegisterStoryComponents();
