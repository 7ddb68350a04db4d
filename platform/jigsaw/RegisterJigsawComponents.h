#pragma once
// Registers the jigsaw kit's component types (JigsawPuzzle, JigsawPiece) and JigsawPuzzle's "StartPuzzle" for
// scene-wired calls. Safe to call more than once.
namespace engine {
void RegisterJigsawComponents();
}
