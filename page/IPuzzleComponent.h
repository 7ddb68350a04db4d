#pragma once
// IPuzzleComponent: a page part that can belong to a puzzle. AddListener remembers the puzzle, which the part
// then reports to with puzzle.CheckState(own transform) whenever the child acts on it; AddListenerPuzzleProgression
// binds a progression card (PuzzleComponent) that shows how far the child got with this part.
class PuzzleBase;
class PuzzleComponent;

class IPuzzleComponent {
public:
    virtual ~IPuzzleComponent() = default;
    virtual void AddListener(PuzzleBase* puzzleBase) = 0;
    virtual void AddListenerPuzzleProgression(PuzzleComponent* puzzleComponent) = 0;
};
