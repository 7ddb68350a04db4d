/*
 * Recolours two separate lists: the sprites of the pond letters and the images of the title strip.
 * Taken title letters get the same defaultColor as plain pond letters, while titleColor is the
 * waiting state of the strip.
 */
#include "names_game/LettersColorManager.h"

#include "names_game/LetterIndex.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

void LettersColorManager::ChangeGameplayLettersColor() {
    for (auto& letter : gameLetters)
        if (letter) letter->SetColor(defaultColor);
}

void LettersColorManager::SetLetterColor(int index) {
    // An index outside the strip is ignored: with five images, -1 and 5 change nothing.
    if (index >= 0 && index < static_cast<int>(titleImages.size()) && titleImages[index])
        titleImages[index]->SetColor(defaultColor);
}

void LettersColorManager::ResetTitleColors() {
    for (auto& image : titleImages)
        if (image) image->SetColor(titleColor);
}

// Letters without a LetterIndex keep their colour. ChangeGameplayLettersColor paints over the
// highlight, so this has to run after it.
void LettersColorManager::HeighlightFirstletters() {
    for (auto& letter : gameLetters) {
        if (!letter) continue;
        auto* index = letter->gameObject()->GetComponent<LetterIndex>();
        if (index && index->isFirstLetter) letter->SetColor(highlightColor);
    }
}

void LettersColorManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("defaultColor", defaultColor);
    visitor.Field("titleColor", titleColor);
    visitor.Field("highlightColor", highlightColor);
    visitor.Field("titleImages", titleImages);
    visitor.Field("gameLetters", gameLetters);
}

}  // namespace ZQD::NamesOfAllah
