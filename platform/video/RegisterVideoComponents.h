#pragma once
// Registers the video library with the engine: the VideoPlayer and FullScreenMovie component types and
// the VideoPlayer methods scene call lists may name (Play, Pause, Stop, Prepare, StepForward). Call once
// at start-up and in every test's SetUp; calling again is harmless.
namespace engine {

void RegisterVideoComponents();

}  // namespace engine
