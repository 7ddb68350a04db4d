#pragma once
// The title row of the maze: TitleLetters is one letter of the name at the top, dim (its first-frame
// alpha) until the drawn path covers the maze cell that lights it; TopLettersAnimationController sits on
// such a cell and names its title letter. Both fades are instant. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace ZQD::NamesOfAllah {

class TitleLetters : public engine::ScriptBehaviour {
public:
    TitleLetters() { OptOutOfFrameCalls(); }

    float fadeAlpha = 0.0f;

    // Full alpha when on, else back to fadeAlpha.
    void SetAlpha(bool isOn);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    void Remember();
    bool remembered_ = false;
};

class TopLettersAnimationController : public engine::ScriptBehaviour {
public:
    TopLettersAnimationController() { OptOutOfFrameCalls(); }

    engine::Ref<TitleLetters> titleLetters;
    float currentAlpha = 0.0f;

    void SetTitleFade(bool isEnable);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};

}  // namespace ZQD::NamesOfAllah
