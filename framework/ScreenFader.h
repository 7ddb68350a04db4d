#pragma once
// ScreenFader: the full-screen fade the story scenes and word-fun books start with, one per content scene.
//
// Two modes, picked by FadeIn:
// - Overlay (no curve; what the scenes use, FadeIn(nullptr, 0.5f, std::nullopt, std::nullopt, 10, {}, {})):
//   a 1 x 1 texture of screenColor is drawn over the whole screen in the immediate-mode overlay; it holds for
//   fadeDelay seconds, then its alpha drops by fadeSpeed per second (frame time x fadeSpeed each frame). At
//   alpha 0 the fade ends and the fader destroys its own object. Until the first fading frame the overlay
//   shows the colour the texture was filled with when the fader woke (opaque black unless screenColor was
//   changed before that).
// - Curve: a "BlackScreen" sprite object (the shipped sprite "texturepixel", tinted by the colour, scaled to
//   cover any camera, at the given sorting order, under `parent`) whose alpha follows the curve over
//   fadeDelay seconds (curve time 0..1). The first frame at which the alpha is at least 0.99 runs the dark
//   callback, once; at fadeDelay the completed callback runs and both "BlackScreen" and the fader's object
//   are destroyed. A curve that never reaches 0.99 never runs the dark callback.
// - Time is scaled frame time. Callbacks run on the main thread inside Update and may start another fade
//   on a new fader (Instance finds or makes one once this one is gone).
// - Instance(): a per-content-scene singleton (PLVRFramework::SingletonScene): the stored fader, else the
//   first active one in the loaded scenes, else a new object "(SingletonScene) ScreenFader" carrying one,
//   under the StoryBase object; like every such singleton it saves the open title's progress when it goes.
// - Main thread only.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/store/Math.h"
#include "story/SingletonScene.h"

class ScreenFader : public PLVRFramework::SingletonScene<ScreenFader> {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kHostName = "(SingletonScene) ScreenFader";
    static constexpr const char* kCoverName = "BlackScreen";
    static constexpr const char* kCoverSprite = "texturepixel";
    static constexpr float kDarkAlpha = 0.99f;

    ScreenFader() = default;

    void FadeIn(engine::Transform* parent, float fadeDelay, std::optional<engine::AnimationCurve> fadeCurve,
                std::optional<engine::Color> screenColor, int sortingOrder, Callback callbackOnScreenDark,
                Callback callbackOnCompleted);

    engine::Rect overlayRect;
    engine::Ref<engine::Texture> overlayDarkTexture;
    bool fadeOverlay = false;
    Callback callbackOnScreenDark;
    Callback callbackOnCompleted;
    std::optional<engine::AnimationCurve> fadeCurve;
    bool triggerOnce = false;
    engine::Color screenColor{0, 0, 0, 1};
    float fadeSpeed = 1.0f;
    float fadeDelay = 0.5f;
    float t = 0.0f;
    engine::Ref<engine::GameObject> blackScreen;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() { SingletonScene<ScreenFader>::ForgetStoredInstanceForTests(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateCurve();
    void UpdateOverlay();
    void EndOverlayDrawing();
    void MakeCover(engine::Transform* parent, engine::Color color, int sortingOrder);

    engine::OverlayPass::Token overlayToken_ = 0;
};

inline const engine::ResetRegistration registerScreenFaderReset{engine::ResetStage::AppManagers, "ScreenFader",
                                                                &ScreenFader::ResetForTests};
