/*
 * Turns a card by swapping the sprite on one renderer, and uses the collider's enabled state as
 * the record of whether it may be pressed. Init must come before the first press, since it
 * supplies both pictures and the game that Press reports to.
 */
#include "minigames/Card.h"

#include "minigames/MemoryGame.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void Card::Awake() {
    renderer_ = GetComponent<engine::SpriteRenderer>();
    collider_ = GetComponent<engine::Collider2D>();
}

// Looks the renderer up again while the cached reference is empty, so Init can draw the back even
// before Awake has run.
engine::SpriteRenderer* Card::Renderer() {
    if (!renderer_) renderer_ = GetComponent<engine::SpriteRenderer>();
    return renderer_.Get();
}

void Card::Init(int id, engine::Sprite* back, engine::Sprite* front, engine::Color bgColor,
                const MemoryCardData& cardData, MemoryGame* game) {
    cardID = id;
    cardBack = back;
    cardFront = front;
    data = cardData;
    memoryGame = game;
    if (engine::SpriteRenderer* background = BackgroundColor.Get()) {
        background->SetColor(bgColor);
        background->gameObject()->SetActive(game && game->EnableBGColor);
    }
    if (engine::SpriteRenderer* border = Border.Get()) {
        const bool show = game && game->EnableBorder;
        border->gameObject()->SetActive(show);
        if (show) border->SetColor(game->BorderColor);
    }
    // Comes last because it draws the cardBack stored above.
    UnRevealCard();
}

void Card::Press() {
    if (collider_ && !collider_->enabled()) return;
    // The front is drawn before the game is asked, so CheckPair already finds this card face up.
    RevealCard();
    if (memoryGame) memoryGame->CheckPair(this);
}

void Card::OnPointerDown(engine::PointerEventData& /*eventData*/) { Press(); }

void Card::RevealCard() {
    if (engine::SpriteRenderer* renderer = Renderer()) renderer->SetSprite(cardFront.Get());
}

void Card::UnRevealCard() {
    if (engine::SpriteRenderer* renderer = Renderer()) renderer->SetSprite(cardBack.Get());
}

// Compares sprites rather than keeping a flag; with no cached renderer or no front picture the
// answer is false.
bool Card::ShowsFront() const {
    const engine::SpriteRenderer* renderer = renderer_.Get();
    return renderer && cardFront && renderer->sprite() == cardFront.Get();
}

bool Card::Interactable() const { return !collider_ || collider_->enabled(); }

void Card::Disabled() {
    if (collider_) collider_->SetEnabled(false);
}

void Card::Correct() {
    // Finishes a punch still running, so the new one starts from the resting rotation and not from
    // a tilted one.
    engine::Tweens::Complete(transform());
    engine::DOPunchRotation(transform(), shakeDirection, 1.2f, 6, 1.0f);
}

void Card::Wrong() {
    // Listeners run while the front is still showing.
    OnCardUnreveal.Invoke();
    UnRevealCard();
}

void Card::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("BackgroundColor", BackgroundColor);
    visitor.Field("Border", Border);
    visitor.Field("OnCardUnreveal", OnCardUnreveal);
    visitor.Field("cardID", cardID);
    engine::SpriteRefAccess::Visit(visitor, "cardFront", cardFront);
    engine::SpriteRefAccess::Visit(visitor, "cardBack", cardBack);
    visitor.Field("shakeDirection", shakeDirection);
}
