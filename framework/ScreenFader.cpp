/*
 * Covers the screen with one colour, animates its alpha and finally destroys the fader's own
 * object. Awake prepares a one-pixel texture and leaves the component off until a fade starts;
 * FadeIn stores the settings, switches it on and picks a drawing path. With a curve, a sprite
 * object is built and UpdateCurve sets its alpha; without one, a draw callback is registered and
 * UpdateOverlay lowers the texture's alpha. Both paths share t as their clock and fadeOverlay as
 * the running flag.
 */
#include "framework/ScreenFader.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/serial/Resources.h"

namespace {
// Wide enough to cover the view of any camera the content scenes use, whatever the aspect ratio.
constexpr engine::Vector3 kCoverScale{6453.0f, 3725.0f, 1.0f};
constexpr engine::Vector3 kCoverPosition{0.0f, 0.0f, -1.6f};

// Callers may pass empty callbacks, and calling an empty std::function throws, so it is tested
// first.
void Run(const ScreenFader::Callback& callback) {
    if (callback) callback();
}
}  // namespace

// FadeIn overwrites screenColor and fadeDelay on each call; fadeSpeed is the one stored value it
// leaves alone.
void ScreenFader::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("screenColor", screenColor);
    visitor.Field("fadeSpeed", fadeSpeed);
    visitor.Field("fadeDelay", fadeDelay);
}

void ScreenFader::Awake() {
    overlayRect = engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height()));
    if (engine::Texture* texture = engine::Texture::Create(1, 1)) {
        texture->SetName("ScreenFaderOverlay");
        texture->Fill(screenColor);
        texture->Apply();
        overlayDarkTexture = engine::Ref<engine::Texture>(texture);
    }
    // Idle until a fade starts, so a fader waiting for its first FadeIn does not keep the frame loop awake.
    if (!fadeOverlay) SetEnabled(false);
}

void ScreenFader::FadeIn(engine::Transform* parent, float delay, std::optional<engine::AnimationCurve> curve,
                         std::optional<engine::Color> color, int sortingOrder, Callback onScreenDark,
                         Callback onCompleted) {
    // The clock and the dark-callback latch start over, so a second FadeIn on the same fader runs
    // from the beginning.
    t = 0.0f;
    triggerOnce = false;
    fadeDelay = delay;
    fadeCurve = std::move(curve);
    callbackOnScreenDark = std::move(onScreenDark);
    callbackOnCompleted = std::move(onCompleted);
    screenColor = color.value_or(engine::Color{0, 0, 0, 1});
    fadeOverlay = true;
    SetEnabled(true);

    if (fadeCurve) {
        MakeCover(parent, screenColor, sortingOrder);
    } else if (!overlayToken_) {
        // The draw callback holds a Ref instead of a bare this, and draws nothing once the fader
        // is gone or the fade has ended. A nonzero token means it is already registered, so a
        // repeated FadeIn does not draw the overlay twice.
        const engine::Ref<ScreenFader> self(this);
        overlayToken_ = engine::OverlayPass::Add([self](engine::Renderer2D& renderer) {
            ScreenFader* fader = self.Get();
            if (!fader || !fader->fadeOverlay) return;
            if (engine::Texture* texture = fader->overlayDarkTexture.Get())
                renderer.DrawTexture(texture, fader->overlayRect);
        });
    }
    engine::Redraw::Request();
}

void ScreenFader::MakeCover(engine::Transform* parent, engine::Color color, int sortingOrder) {
    // A cover left from an earlier curve fade goes first, so two never stack.
    if (engine::GameObject* old = blackScreen.Get()) engine::Object::Destroy(old);
    engine::GameObject* cover = engine::GameObject::Create(kCoverName);
    auto* renderer = cover->AddComponent<engine::SpriteRenderer>();
    engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(kCoverSprite);
    if (!sprite) {
        // The shipped pixel is missing: a white pixel made here tints the same way.
        if (engine::Texture* pixel = engine::Texture::Create(1, 1)) {
            pixel->Fill(engine::Color::White());
            pixel->Apply();
            sprite = engine::Sprite::Create(pixel, engine::Rect(0, 0, 1, 1));
        }
    }
    renderer->SetSprite(sprite);
    // The cover starts invisible; UpdateCurve supplies the alpha from the next update on.
    renderer->SetColor({color.r, color.g, color.b, 0.0f});
    renderer->SetSortingOrder(sortingOrder);
    cover->transform()->SetParent(parent, false);
    cover->transform()->SetLocalScale(kCoverScale);
    cover->transform()->SetLocalPosition(kCoverPosition);
    blackScreen = engine::Ref<engine::GameObject>(cover);
    spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
}

void ScreenFader::Update() {
    if (!fadeOverlay) return;
    t += engine::Time::deltaTime();
    if (fadeCurve)
        UpdateCurve();
    else
        UpdateOverlay();
}

void ScreenFader::UpdateCurve() {
    if (t < fadeDelay) {
        // The curve is read at the elapsed fraction: with fadeDelay 2 and t 0.5 it is evaluated at
        // 0.25.
        const float alpha = fadeCurve->Evaluate(fadeDelay > 0.0f ? t / fadeDelay : 1.0f);
        if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
            engine::Color color = renderer->color();
            color.a = alpha;
            renderer->SetColor(color);
        }
        if (alpha >= kDarkAlpha && !triggerOnce) {
            triggerOnce = true;
            Run(callbackOnScreenDark);
        }
        return;
    }
    fadeOverlay = false;
    // The completed callback may destroy this fader, so no member is touched afterwards until the
    // Ref confirms it still exists.
    const engine::Ref<ScreenFader> self(this);
    Run(callbackOnCompleted);
    if (!self.Get()) return;
    if (engine::GameObject* cover = blackScreen.Get()) engine::Object::Destroy(cover);
    engine::Object::Destroy(gameObject());
}

void ScreenFader::UpdateOverlay() {
    engine::Redraw::Request();
    // fadeDelay is the hold time here, not the fade length. With a delay of 0.5, speed 1 and alpha
    // 1, the colour holds for half a second and is gone after about 1.5 seconds.
    if (t <= fadeDelay) return;
    screenColor.a -= engine::Time::deltaTime() * fadeSpeed;
    if (engine::Texture* texture = overlayDarkTexture.Get()) {
        texture->SetPixel(0, 0, screenColor);
        texture->Apply();
    }
    if (screenColor.a <= 0.0f) {
        fadeOverlay = false;
        EndOverlayDrawing();
        engine::Object::Destroy(gameObject());
    }
}

// Zeroing the token makes a second call harmless: a finished overlay fade calls this, and
// OnDestroy calls it again.
void ScreenFader::EndOverlayDrawing() {
    if (!overlayToken_) return;
    engine::OverlayPass::Remove(overlayToken_);
    overlayToken_ = 0;
}

void ScreenFader::OnDestroy() {
    EndOverlayDrawing();
    // Awake created this texture for the fader alone, so it is destroyed along with it.
    if (engine::Texture* texture = overlayDarkTexture.Get()) engine::Object::Destroy(texture);
    SingletonScene<ScreenFader>::OnDestroy();
}
