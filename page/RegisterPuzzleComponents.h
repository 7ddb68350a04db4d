#pragma once
// Registers the puzzle family (puzzles, their listeners, conditions and counters, progression cards and panels)
// with scene loading, and their scene-callable operations. Called by RegisterPageComponents; safe to call more
// than once.
void RegisterPuzzleComponents();
