/*
 * Names a card face's four stored fields; the sprite goes through SpriteRefAccess instead of a
 * plain Field call.
 */
#include "minigames/MemoryCardData.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

void MemoryCardData::Fields(engine::FieldVisitor& visitor) {
    engine::SpriteRefAccess::Visit(visitor, "Sprite", Sprite);
    visitor.Field("BGColor", BGColor);
    visitor.Field("Audio", Audio);
    visitor.Field("Text", Text);
}
