#pragma once
// LettersColorManager: the colours of the letter-snap game: the letters in the pond, and the title strip
// that lights a letter as it is taken. Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class LettersColorManager : public engine::ScriptBehaviour {
public:
    LettersColorManager() { OptOutOfFrameCalls(); }

    engine::Color defaultColor = engine::Color::White();
    engine::Color titleColor = engine::Color(1, 1, 1, 0.4f);
    engine::Color highlightColor = engine::Color(1, 0.9f, 0.3f, 1);
    std::vector<engine::Ref<engine::Image>> titleImages;
    std::vector<engine::Ref<engine::SpriteRenderer>> gameLetters;

    void ChangeGameplayLettersColor();
    void SetLetterColor(int index);
    void ResetTitleColors();
    void HeighlightFirstletters();

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::NamesOfAllah
