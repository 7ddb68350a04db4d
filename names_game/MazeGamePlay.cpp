/*
 * Gathers the letters touched by the path and then judges them in one go. PushLettersIntoStack
 * fills mazeLetters, and IsCorrectLetters drains it into storedLetters and isPositive, which
 * nothing here sets back. All pushes must therefore come before the check.
 */
#include "names_game/MazeGamePlay.h"

#include <algorithm>

#include "names_game/MazeLettersIndex.h"
#include "platform/engine/RefField.h"
#include "platform/render/Camera.h"

namespace ZQD::NamesOfAllah {

void MazeGamePlay::PushLettersIntoStack(MazeLettersIndex* letter) {
    // A letter counted twice would push storedLetters past totalLetters and fail a right path.
    if (!letter || IsLetterInStack(letter)) return;
    mazeLetters.emplace_back(letter);
}

bool MazeGamePlay::IsLetterInStack(const MazeLettersIndex* letter) const {
    return !mazeLetters.empty() &&
           std::any_of(mazeLetters.begin(), mazeLetters.end(),
                       [&](const engine::Ref<MazeLettersIndex>& held) { return held.Get() == letter; });
}

bool MazeGamePlay::IsCorrectLetters() {
    // After a check has drained the list, a further call ends here with false, even if the first
    // returned true.
    if (mazeLetters.empty()) return false;
    while (!mazeLetters.empty()) {
        MazeLettersIndex* letter = mazeLetters.back().Get();
        mazeLetters.pop_back();
        if (!letter) continue;
        if (letter->GetMazeLetterIndex() <= 0)
            isPositive = false;
        else
            ++storedLetters;
    }
    // The count must match exactly: with totalLetters at 6, six letters pass, while five, seven,
    // or six plus a decoy fail.
    return isPositive && storedLetters == totalLetters;
}

void MazeGamePlay::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<MazeGamePlay>::Fields(visitor);
    visitor.Field("mainCamera", mainCamera);
    visitor.Field("lettersLayer", lettersLayer);
    visitor.Field("totalLetters", totalLetters);
    visitor.Field("storedLetters", storedLetters);
    visitor.Field("isPositive", isPositive);
}

}  // namespace ZQD::NamesOfAllah
