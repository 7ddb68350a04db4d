#pragma once
// Card: one card of the memory card game. It shows its back until pressed; a press shows the front and
// hands the card to its MemoryGame, which decides whether the guess is a pair.
//
// - Init stores the face (id, pictures, data) and the game; the background renderer takes the colour and is
//   shown only with the game's EnableBGColor; with EnableBorder the border renderer is shown in BorderColor.
// - A press on the card's 2D collider does not ask the game whether interaction is allowed: the scene's
//   blocking layer (bound to the game's OnDisallowedInteract / OnAllowedInteract) keeps presses away.
// - Disabled switches the collider off: the card no longer reacts.
// Main thread only.
#include <string>

#include "minigames/MemoryCardData.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class Collider2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class MemoryGame;

class Card : public engine::ScriptBehaviour, public engine::IPointerDownHandler {
public:
    Card() { OptOutOfFrameCalls(); }

    engine::Ref<engine::SpriteRenderer> BackgroundColor;
    engine::Ref<engine::SpriteRenderer> Border;
    engine::CallList OnCardUnreveal{this};
    int cardID = 0;
    engine::Ref<engine::Sprite> cardFront;
    engine::Ref<engine::Sprite> cardBack;
    engine::Ref<MemoryGame> memoryGame;
    MemoryCardData data;
    engine::Vector3 shakeDirection{0, 0, 5};

    void Init(int id, engine::Sprite* back, engine::Sprite* front, engine::Color bgColor,
              const MemoryCardData& cardData, MemoryGame* game);
    // What a press on the collider does: the front, then the game's pair check.
    void Press();
    void OnPointerDown(engine::PointerEventData& eventData) override;

    void RevealCard();
    void UnRevealCard();
    void Disabled();
    int GetID() const { return cardID; }
    bool ShowsFront() const;
    bool Interactable() const;
    void Correct();
    void Wrong();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    engine::SpriteRenderer* Renderer();

    engine::Ref<engine::SpriteRenderer> renderer_;
    engine::Ref<engine::Collider2D> collider_;
};
