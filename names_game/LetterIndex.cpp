/*
 * Passes a letter's trigger contacts to the board and carries out the moves the board asks of it.
 * The board's touch event reaches the letter through a subscription held from enable to disable. A
 * contact with another letter goes to CollectLetter, and if the board takes one of the two, it
 * calls SetTargetPos back on that letter to place it in the chain.
 */
#include "names_game/LetterIndex.h"

#include <utility>

#include "names_game/LetterSnapManager.h"
#include "names_game/LettersColorManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

void LetterIndex::OnEnable() {
    const engine::Vector3 world = transform()->position();
    letterPosition = {world.x, world.y};
    if (isFirstLetter)
        if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetColor(letterColor);
    // The subscription holds a Ref and tests it before the call, so an event raised after the
    // letter is gone does nothing.
    engine::Ref<LetterIndex> self(this);
    touchToken_ = LetterSnapManager::OnTouchingScreen.Add([self](bool touching) {
        if (self) self.Get()->OnTouchingScreen(touching);
    });
    subscribed_ = true;
}

void LetterIndex::OnDisable() {
    if (subscribed_) LetterSnapManager::OnTouchingScreen.Remove(touchToken_);
    subscribed_ = false;
}

// A sprite 200 pixels wide at 100 pixels per unit with local scale 0.5 gives 200 / 100 * 0.5 = 1.
// Without a renderer or sprite the size is zero, and the scale of parent objects is not counted.
engine::Vector2 LetterIndex::Size() const {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    engine::Sprite* sprite = renderer ? renderer->sprite() : nullptr;
    if (!sprite) return {};
    const engine::Vector3 scale = transform()->localScale();
    return {sprite->rect().width / sprite->pixelsPerUnit() * scale.x,
            sprite->rect().height / sprite->pixelsPerUnit() * scale.y};
}

void LetterIndex::SetTargetPos(engine::Vector3 pos, float delay, bool playAnim) {
    // Stored at once, even when the move is animated: the board places the next letter from
    // TargetPos, not from where this one is in mid-slide. The delay argument is the length of the
    // move, not a wait before it.
    TargetPos = pos;
    if (playAnim)
        engine::DOLocalMove(transform(), pos, delay)->SetEase(engine::Ease::Linear);
    else
        transform()->SetLocalPosition(pos);
}

void LetterIndex::ReSetPosition(std::function<void(engine::GameObject*)> callback) {
    // The object is held by Ref because the tween ends later; the callback may be empty and is
    // then skipped.
    engine::Ref<engine::GameObject> object(gameObject());
    engine::DOMove(transform(), {letterPosition.x, letterPosition.y, 0.0f}, kReturnSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([object, callback = std::move(callback)] {
            if (object && callback) callback(object.Get());
        });
}

void LetterIndex::ResetColor() {
    if (auto* image = GetComponent<engine::Image>()) image->SetColor(letterColor);
}

void LetterIndex::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    LetterSnapManager* board = LetterSnapManager::Instance();
    if (!board) return;
    const std::string& tag = other->gameObject()->tag();
    if (tag == "Letter") {
        if (auto* letter = other->gameObject()->GetComponent<LetterIndex>()) board->CollectLetter(this, letter);
    } else if (tag == "Enemy" && IsCollected && !board->isHoldingLetter) {
        // Reached only while the chain is not held; a crocodile under the finger during a drag is
        // found by the board's Update, which ends the attempt.
        if (board->lettersColorManager) board->lettersColorManager->ResetTitleColors();
    }
}

void LetterIndex::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("index", index);
    visitor.Field("isFirstLetter", isFirstLetter);
    visitor.Field("letterColor", letterColor);
    visitor.Field("canCollide", canCollide);
}

}  // namespace ZQD::NamesOfAllah
