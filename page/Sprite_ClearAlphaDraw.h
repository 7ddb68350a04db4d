#pragma once
// Sprite_ClearAlphaDraw: a scratch card. The child's finger erases the sprite's texels under it; progress and
// completion events follow the share of the starting texels erased.
//
// - Before its first frame it swaps the sprite for one over a writable copy of the sprite's texture (same
//   rectangle, pivot at the centre, 100 texels per unit). The starting set is the fully opaque texels; a
//   sprite without any logs one content warning and counts every texel with alpha > 0 instead, so the page
//   can still complete.
// - Every frame while the primary pointer is down, the pointer is turned into a world point with the story
//   camera (the gesture kit's camera, else the main camera) and a zero-length ray is cast against
//   layerMask. Only a hit on this object's own collider erases: a hit on another collider ends the stroke
//   here (so two scratch sprites never erase each other), no hit at all leaves the stroke as it was.
// - The erase is a capsule of radius erSize around the segment from the previous frame's texel to this
//   one (just the texel when the stroke starts), so a fast stroke leaves no gaps. Only the changed
//   rectangle of the texture is uploaded.
// - completePercent = erased share of the starting set, in percent. Until completed: eventOnProgress
//   entries fire in array order, once each (their callOnce marks them), whenever the share has reached
//   their progress, several in one update if the share jumps past them; OnProgressChange when the share
//   grew; OnComplete once, at the first update reaching requiredCompletePercent. After that the finger
//   still erases but nothing more is raised.
// - For games that follow the card themselves: ProgressReported carries the erased share (0 to 1) after
//   every update, also after completion; ErasedShare is that share now. RecomputeAndReport counts the
//   texels again and reports; CompleteAtOnce erases the whole card in one go (raising what is due);
//   FillInstantly puts the starting picture back at once (share 0, a "how much is left" reading starts at
//   1 and falls); ResetCard fills and re-arms every event, completion included.
// Main thread only.
#include <cstdint>
#include <vector>

#include "page/EventOnProgress.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/Math.h"

namespace engine {
class Camera;
class Collider2D;
class SpriteRenderer;
class Texture;
}  // namespace engine

class Sprite_ClearAlphaDraw : public engine::ScriptBehaviour {
public:
    engine::Color zeroAlpha{0, 0, 0, 0};
    int erSize = 10;
    engine::Vector2Int lastPos;
    bool Drawing = false;
    float requiredCompletePercent = 90.0f;
    int completePixels = 0;
    int fillPixelCount = 0;
    float completePercent = 0.0f;
    bool completed = false;
    float lastCompletePercent = 0.0f;
    float deltaPercent = 0.0f;
    engine::CallList OnComplete{this};
    engine::CallList OnProgressChange{this};
    int layerMask = engine::Physics2D::DefaultRaycastLayers;
    std::vector<EventOnProgress> eventOnProgress;

    // The writable copy (nullptr before the first frame).
    engine::Texture* texture() const { return m_Texture.Get(); }
    engine::Event<float> ProgressReported;
    float ErasedShare() const { return completePercent / 100.0f; }
    float RemainingShare() const { return 1.0f - ErasedShare(); }
    void RecomputeAndReport();
    void CompleteAtOnce();
    void FillInstantly();
    void ResetCard();
    // Erases the capsule around the segment from `from` to `to` (texels) and updates the share and events;
    // what a pointer stroke does each frame.
    void EraseSegment(engine::Vector2Int from, engine::Vector2Int to);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateTexture(engine::Vector2 hitPoint, engine::Collider2D* collider);
    void UpdateProgress();
    bool Counts(std::uint8_t alpha) const { return alpha >= countFrom_; }

    engine::Ref<engine::Texture> m_Texture;
    engine::Ref<engine::SpriteRenderer> spriteRend;
    std::vector<engine::Color32> m_Colors;
    std::vector<engine::Color32> m_Original;
    // The alpha from which a texel belongs to the starting set: 255, or 1 for a sprite without opaque texels.
    std::uint8_t countFrom_ = 255;
    bool ready_ = false;
};
