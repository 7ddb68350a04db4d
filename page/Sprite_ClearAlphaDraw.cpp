/*
 * Keeps the texels twice, in m_Colors and in the texture that is drawn, with completePixels as the
 * running number of counted texels left. Update turns the finger into a texel and hands a segment
 * to EraseSegment, which changes both copies and the number before UpdateProgress works out the
 * percentage and raises events. The bulk methods must keep the same three in step. No texel is
 * erased until Start has set ready_.
 */
#include "page/Sprite_ClearAlphaDraw.h"

#include <algorithm>
#include <cmath>

#include "framework/MPInput.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/input/GestureKit.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

// ---- set-up ----

void Sprite_ClearAlphaDraw::Start() {
    spriteRend = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    engine::Sprite* source = spriteRend ? spriteRend->sprite() : nullptr;
    engine::Texture* sourceTexture = source ? source->texture() : nullptr;
    if (!sourceTexture) {
        engine::Debug::LogWarning("Sprite_ClearAlphaDraw: " + gameObject()->name() + " has no sprite to scratch");
        return;
    }
    auto* copy = engine::Texture::Create(sourceTexture->width(), sourceTexture->height());
    copy->SetFilterMode(engine::FilterMode::Bilinear);
    copy->SetWrapMode(engine::TextureWrapMode::Clamp);
    m_Colors = sourceTexture->GetPixels32();
    m_Original = m_Colors;
    copy->SetPixels32(m_Colors);
    copy->Apply();
    m_Texture = engine::Ref<engine::Texture>(copy);
    spriteRend->SetSprite(engine::Sprite::Create(copy, source->rect(), {0.5f, 0.5f}, 100.0f));

    fillPixelCount =
        static_cast<int>(std::count_if(m_Colors.begin(), m_Colors.end(), [](engine::Color32 c) { return c.a == 255; }));
    // A total of zero would leave UpdateProgress nothing to divide by. countFrom_ drops as well,
    // so that Counts follows the same rule as the new total. If this finds nothing either,
    // UpdateProgress returns early and raises no event.
    if (fillPixelCount == 0) {
        countFrom_ = 1;
        fillPixelCount = static_cast<int>(
            std::count_if(m_Colors.begin(), m_Colors.end(), [](engine::Color32 c) { return c.a > 0; }));
        engine::Debug::LogWarning("Sprite_ClearAlphaDraw: " + gameObject()->name() +
                                  " has no fully opaque texel; counting every visible texel instead");
    }
    completePixels = fillPixelCount;
    ready_ = true;
}

// The copy lives as long as the component.
void Sprite_ClearAlphaDraw::OnDestroy() {
    if (m_Texture) engine::Object::Destroy(m_Texture.Get());
}

// ---- per frame ----

void Sprite_ClearAlphaDraw::Update() {
    if (!ready_) return;
    if (!MPInput::GetTouched()) {
        Drawing = false;
        return;
    }
    engine::Camera* camera = engine::GestureKit::camera ? engine::GestureKit::camera.Get() : engine::Camera::main();
    if (!camera) return;
    const engine::Vector2 screen = MPInput::GetTouchLocation();
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, 10.0f, layerMask);
    // Drawing is left alone, so a finger that slips off in mid-stroke and returns erases the
    // straight line from lastPos to where it comes back.
    if (!hit) return;
    if (hit.collider->gameObject() != gameObject()) {
        Drawing = false;
        return;
    }
    UpdateTexture(hit.point, hit.collider);
    // Set only after UpdateTexture, which reads the old value to tell a new stroke from a running
    // one.
    Drawing = true;
}

void Sprite_ClearAlphaDraw::UpdateTexture(engine::Vector2 hitPoint, engine::Collider2D* collider) {
    const engine::Bounds bounds = collider->bounds();
    const engine::Vector3 size = bounds.size();
    if (size.x <= 0 || size.y <= 0) return;
    const int width = m_Texture->width();
    const int height = m_Texture->height();
    // Scales the hit's place within the collider's bounds to texels: with bounds from -2 to 2 and
    // a width of 200, a hit at x = 1 gives 3 * 200 / 4 = 150. A hit on the far edge gives 200, one
    // past the last texel, which the clamping in EraseSegment allows for.
    const engine::Vector2Int texel(static_cast<int>((hitPoint.x - bounds.min().x) * width / size.x),
                                   static_cast<int>((hitPoint.y - bounds.min().y) * height / size.y));
    EraseSegment(Drawing ? lastPos : texel, texel);
}

void Sprite_ClearAlphaDraw::EraseSegment(engine::Vector2Int from, engine::Vector2Int to) {
    if (!ready_ || !m_Texture) return;
    engine::Texture* texture = m_Texture.Get();
    const int width = texture->width();
    const int height = texture->height();
    // The upper ends are exclusive, and clamping lets a stroke run off the texture: from 5 to 20
    // with erSize 10, on a wide texture, the columns are 0 to 29.
    const int x0 = std::clamp(std::min(from.x, to.x) - erSize, 0, width);
    const int x1 = std::clamp(std::max(from.x, to.x) + erSize, 0, width);
    const int y0 = std::clamp(std::min(from.y, to.y) - erSize, 0, height);
    const int y1 = std::clamp(std::max(from.y, to.y) + erSize, 0, height);
    const float ax = static_cast<float>(from.x), ay = static_cast<float>(from.y);
    const float dx = static_cast<float>(to.x - from.x), dy = static_cast<float>(to.y - from.y);
    const float lengthSquared = dx * dx + dy * dy;
    const float radiusSquared = static_cast<float>(erSize) * static_cast<float>(erSize);
    const engine::Color32 cleared(zeroAlpha);
    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1; ++y) {
            float t = 0.0f;
            // t is the nearest point's place along the segment, 0 at from and 1 at to. From (0,0)
            // to (10,0), texel (4,3) gives t = 0.4 and a squared distance of 9. A single-point
            // segment keeps t at 0, which avoids dividing by zero.
            if (lengthSquared > 0) t = std::clamp(((x - ax) * dx + (y - ay) * dy) / lengthSquared, 0.0f, 1.0f);
            const float ex = x - (ax + t * dx), ey = y - (ay + t * dy);
            if (ex * ex + ey * ey > radiusSquared) continue;
            engine::Color32& texelColour = m_Colors[static_cast<std::size_t>(y) * width + x];
            if (texelColour == cleared) continue;
            // With countFrom_ at 255, clearing an opaque texel to alpha 0 takes one off, and
            // clearing a half-transparent one changes nothing because it was never counted.
            completePixels += (Counts(cleared.a) ? 1 : 0) - (Counts(texelColour.a) ? 1 : 0);
            texelColour = cleared;
            texture->SetPixel(x, y, cleared);
        }
    }
    lastPos = to;
    texture->Apply();
    UpdateProgress();
}

void Sprite_ClearAlphaDraw::UpdateProgress() {
    if (fillPixelCount <= 0) return;
    // With 200 texels at the start and 50 left this gives (1 - 0.25) * 100 = 75.
    completePercent = (1.0f - static_cast<float>(completePixels) / static_cast<float>(fillPixelCount)) * 100.0f;
    if (!completed) {
        for (auto& entry : eventOnProgress) {
            if (!entry.callOnce && completePercent >= entry.progress) {
                // Marked before the event, so that a listener that erases more does not fire the
                // same entry again.
                entry.callOnce = true;
                entry.eventToFired.Invoke();
            }
        }
    }
    // Worked out after the entries above have fired, so their listeners still read the previous
    // update's deltaPercent.
    deltaPercent = completePercent - lastCompletePercent;
    lastCompletePercent = completePercent;
    if (deltaPercent > 0 && !completed) OnProgressChange.Invoke();
    if (!completed && completePercent >= requiredCompletePercent) {
        // Set first, so an update started by a listener cannot raise OnComplete again, and a
        // listener's ResetCard is not overwritten.
        completed = true;
        OnComplete.Invoke();
    }
    ProgressReported.Invoke(ErasedShare());
}

void Sprite_ClearAlphaDraw::RecomputeAndReport() {
    if (!ready_) return;
    // Counts m_Colors and not the texture, so texels written straight through texture() go unseen.
    completePixels = static_cast<int>(
        std::count_if(m_Colors.begin(), m_Colors.end(), [this](engine::Color32 c) { return Counts(c.a); }));
    UpdateProgress();
}

void Sprite_ClearAlphaDraw::CompleteAtOnce() {
    if (!ready_ || !m_Texture) return;
    const engine::Color32 cleared(zeroAlpha);
    std::fill(m_Colors.begin(), m_Colors.end(), cleared);
    m_Texture->SetPixels32(m_Colors);
    m_Texture->Apply();
    completePixels = Counts(cleared.a) ? static_cast<int>(m_Colors.size()) : 0;
    UpdateProgress();
}

void Sprite_ClearAlphaDraw::FillInstantly() {
    if (!ready_ || !m_Texture) return;
    m_Colors = m_Original;
    m_Texture->SetPixels32(m_Colors);
    m_Texture->Apply();
    completePixels = fillPixelCount;
    // The figures are set by hand instead of through UpdateProgress, so a refill raises no event,
    // not even ProgressReported; completed and the callOnce marks stay until ResetCard. Zeroing
    // lastCompletePercent makes the next erase count as growth from 0.
    completePercent = 0.0f;
    lastCompletePercent = 0.0f;
    deltaPercent = 0.0f;
    Drawing = false;
}

void Sprite_ClearAlphaDraw::ResetCard() {
    FillInstantly();
    completed = false;
    for (auto& entry : eventOnProgress) entry.callOnce = false;
}

void Sprite_ClearAlphaDraw::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("zeroAlpha", zeroAlpha);
    visitor.Field("erSize", erSize);
    visitor.Field("requiredCompletePercent", requiredCompletePercent);
    visitor.Field("completePercent", completePercent);
    visitor.Field("completed", completed);
    visitor.Field("OnComplete", OnComplete);
    visitor.Field("OnProgressChange", OnProgressChange);
    visitor.Field("layerMask", layerMask);
    visitor.Field("eventOnProgress", eventOnProgress);
}
