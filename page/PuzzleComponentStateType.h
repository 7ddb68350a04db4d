#pragma once
// PuzzleComponentStateType: an object with a "before" and an "after" state that a scene switches between
// (a part shown unsolved, then solved). Before() and After() may be called in any order and repeatedly.
class PuzzleComponentStateType {
public:
    virtual ~PuzzleComponentStateType() = default;
    virtual void Before() = 0;
    virtual void After() = 0;
};
