#pragma once
// LetterPainter_ColourButton: one paint colour of a letter painter. Its click is wired in the scene to
// LetterPainter::ChangeColour(this button); the painter highlights the chosen button (its fill image shown) and
// unhighlights the others. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class Image;
}

class LetterPainter_ColourButton : public engine::ScriptBehaviour {
public:
    LetterPainter_ColourButton() { OptOutOfFrameCalls(); }

    engine::Color colour = engine::Color::White();
    engine::Ref<engine::Image> fill;

    void Highlight();
    void Unhighlight();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
