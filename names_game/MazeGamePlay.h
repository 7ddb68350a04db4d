#pragma once
// MazeGamePlay: the letter check of one maze copy. The letters found on the drawn path are collected once
// each; the path is right when it carries totalLetters letters of the name and no decoy (a letterIndex of
// 0 or less). The check empties the collection, so it runs once per copy. Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
}

namespace ZQD::NamesOfAllah {

class MazeLettersIndex;

class MazeGamePlay : public ZQD::Singleton<MazeGamePlay> {
public:
    MazeGamePlay() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Camera> mainCamera;
    int lettersLayer = ~0;
    std::vector<engine::Ref<MazeLettersIndex>> mazeLetters;  // the top at the back
    int totalLetters = 6;
    int storedLetters = 0;
    bool isPositive = true;

    void PushLettersIntoStack(MazeLettersIndex* letter);
    bool IsLetterInStack(const MazeLettersIndex* letter) const;
    bool IsCorrectLetters();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};

}  // namespace ZQD::NamesOfAllah
