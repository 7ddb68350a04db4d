/*
 * Shows or hides the image that marks a paint colour as chosen. The button does not track whether
 * it is chosen; the painter calls both methods, and without an image they do nothing.
 */
#include "page/LetterPainter_ColourButton.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Image.h"

void LetterPainter_ColourButton::Highlight() {
    if (fill) fill->SetEnabled(true);
}

void LetterPainter_ColourButton::Unhighlight() {
    if (fill) fill->SetEnabled(false);
}

void LetterPainter_ColourButton::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("colour", colour);
    visitor.Field("fill", fill);
}

void LetterPainter_ColourButton::RegisterMethods() {
    using engine::MethodRegistry;
    // Being static, this registers the two methods on the first call only.
    static const bool registered =
        MethodRegistry::Register<LetterPainter_ColourButton>("Highlight", &LetterPainter_ColourButton::Highlight) &&
        MethodRegistry::Register<LetterPainter_ColourButton>("Unhighlight", &LetterPainter_ColourButton::Unhighlight);
    (void)registered;
}
