/*
 * Reads each Ref just before its call, so a state destroyed by an earlier one is skipped;
 * exceptions pass to the caller.
 */
#include "page/PuzzleComponentStateType.h"

void SwitchStates(const std::vector<engine::Ref<PuzzleComponentStateType>>& states, bool before) {
    for (const auto& entry : states) {
        PuzzleComponentStateType* state = entry.Get();
        if (!state) continue;
        if (before) {
            state->Before();
        } else {
            state->After();
        }
    }
}
