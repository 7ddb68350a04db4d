#pragma once
// MemoryCardData: one card face of the memory card game, set in the scene (MemoryGame::CardData): the front
// picture, the background colour (white by default), the sound and the text of a pair found.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/store/FieldVisitor.h"
#include "platform/store/Math.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

struct MemoryCardData {
    engine::Ref<engine::Sprite> Sprite;
    engine::Color BGColor = engine::Color::White();
    engine::Ref<engine::AudioClip> Audio;
    std::string Text;

    void Fields(engine::FieldVisitor& visitor);
};
