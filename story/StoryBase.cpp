/*
 * Steps the story on behalf of other code, hands shine settings to the forward buttons and
 * prepares the picture-book magnifier. The magnifier is built in two stages: Awake puts a disabled
 * glass on a camera, and Start, when DataManager asks for it, adds the module, the glass settings
 * and a separate overlay camera. A std::exception in either stage is logged and goes no further.
 * OnDestroy ends the delayed callbacks.
 */
#include "story/StoryBase.h"

#include <exception>
#include <string>

#include "framework/DataManager.h"
#include "framework/GameObjectExtensionMethod.h"
#include "page/MagnifierModule.h"
#include "page/MagnifyingGlass.h"
#include "platform/book/PageCurlBook.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TranslucentImageSource.h"
#include "story/HideBookFilter.h"
#include "story/InGameScreen.h"
#include "platform/tasks/Tasks.h"
#include "platform/ui/ShineEffect.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StepNavButton.h"

// Defined on the story side, this gives framework code the story's transform without naming
// StoryBase; it is null while there is no instance.
engine::Transform* PLVRFramework::SingletonSceneHost() {
    StoryBase* base = StoryBase::Instance();
    return base ? base->transform() : nullptr;
}

// Whichever button is returned will do, because ChangeStep works from the direction passed in and
// not from the button's own. Without a button the story does not move.
void StoryBase::Forward() {
    if (StepNavButton* button = SceneNavButtonMaster::Instance()->GetStepNavButton())
        button->ChangeStep(StepNavButton::Direction::Forward);
}

void StoryBase::Backward() {
    if (StepNavButton* button = SceneNavButtonMaster::Instance()->GetStepNavButton())
        button->ChangeStep(StepNavButton::Direction::Backward);
}

void StoryBase::SetupNavUI(engine::ShineEffect* shineEffect) {
    const NavButtonUI* settings = navButtonUI.Get();
    if (!settings || !shineEffect) return;
    shineEffect->width = settings->Width;
    shineEffect->rotation = settings->Rotation;
    shineEffect->softness = settings->Softness;
    shineEffect->brightness = settings->Brightness;
    shineEffect->highlight = settings->Highlight;
    shineEffect->effectMaterial = settings->EffectMaterial;
    shineEffect->play = settings->Play;
    shineEffect->loop = settings->Loop;
    shineEffect->duration = settings->Duration;
    shineEffect->loopDelay = settings->LoopDelay;
    // Kept last, so that the redraw is requested once the other settings are in place.
    shineEffect->SetLocation(settings->Location);  // also asks for the redraw
}

// ---- the picture-book magnifier ----

void StoryBase::Awake() {
    try {
        auto* source = engine::FindObjectOfType<engine::TranslucentImageSource>();
        engine::Camera* camera = source ? source->GetComponent<engine::Camera>() : nullptr;
        // Without such a camera magnifyingGlass stays empty, and Start then skips the glass
        // settings but still builds the rest.
        if (!camera) return;
        auto* glass = GameObjectExtensionMethod::GetOrAddComponent<MagnifyingGlass>(camera);
        // The glass is only prepared here; Start fills in its settings but does not enable it
        // either.
        glass->SetEnabled(false);
        magnifyingGlass = engine::Ref<MagnifyingGlass>(glass);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("StoryBase: the magnifier could not be prepared: ") + error.what());
    }
}

void StoryBase::Start() {
    if (!DataManager::ShouldRemoveFilter) return;
    // The request is used up before the work begins, so a set-up that returns early or throws is
    // not repeated until the flag is set again.
    DataManager::ShouldRemoveFilter = false;
    try {
        // Created ahead of the magnifier checks, so the filter object exists even when the overlay
        // canvas or the template is missing.
        engine::GameObject::Create("FilterRemoval")->AddComponent<HideBookFilter>();
        InGameScreen* overlay = InGameScreen::instance.Get();
        engine::Canvas* overlayCanvas = overlay ? overlay->GetComponentInParent<engine::Canvas>() : nullptr;
        auto* original = engine::Resources::Load<engine::GameObject>(kMagnifierTemplate);
        if (!overlayCanvas || !original) {
            engine::Debug::LogError(std::string("StoryBase: no ") +
                                    (original ? "in-story overlay canvas" : "magnifier template") +
                                    " for the magnifier");
            return;
        }
        engine::GameObject* module = engine::Instantiate(original, overlayCanvas->transform(), false);
        if (auto* rect = module->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition3D({0, 0, 0});
            // Anchors from (0, 0) to (1, 1) tie the module to the full area of the overlay canvas,
            // so it follows that canvas's size. The pivot, the point it scales and turns about,
            // lies at 82.2% of its width and 20.4% of its height.
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            rect->SetPivot({0.822f, 0.204f});
        }
        module->transform()->SetLocalRotation(engine::Quaternion::Identity());
        module->transform()->SetLocalScale(engine::Vector3::One());
        module->SetActive(true);
        if (MagnifyingGlass* glass = magnifyingGlass.Get()) {
            // The material is taken only when a module instance is registered; X and Y are set
            // either way.
            if (MagnifierModule* magnifier = MagnifierModule::instance.Get())
                glass->m_Mat = magnifier->magnifyingMaterial;
            glass->X = 0.16f;
            glass->Y = 0.31f;
        }
        if (auto* book = engine::FindObjectOfType<engine::PageCurlBook>()) {
            if (auto* bookCanvas = book->GetComponentInParent<engine::Canvas>()) {
                bookCanvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
                // Read before MagnifierCamera is created below, so the book's canvas cannot be
                // given that camera. With no camera at all it gets null.
                const auto cameras = engine::Camera::allCameras();
                bookCanvas->SetWorldCamera(cameras.empty() ? nullptr : cameras.front());
            }
        }
        auto* cameraObject = engine::GameObject::Create("MagnifierCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        // Only depth is cleared, so the picture drawn by earlier cameras stays visible behind the
        // overlay.
        camera->SetClearFlags(engine::CameraClearFlags::Depth);
        camera->SetOrthographic(true);
        // The value 1 has only bit 0 set, so this camera draws layer 0 alone.
        camera->SetCullingMask(1);
        // Cameras draw in rising order of depth, so this one comes after those with a depth below
        // 2.
        camera->SetDepth(2);
        // The overlay is switched over once its camera is fully configured; the early return above
        // leaves its render mode as it was.
        overlayCanvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
        overlayCanvas->SetWorldCamera(camera);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("StoryBase: the magnifier set-up failed: ") + error.what());
    }
}

void StoryBase::Fields(engine::FieldVisitor& visitor) {
    SingletonScene<StoryBase>::Fields(visitor);
    visitor.Field("navButtonUI", navButtonUI);
}

void StoryBase::OnDestroy() {
    SingletonScene<StoryBase>::OnDestroy();
    // Killing by tag needs no stored handles and reaches each task under this tag, whoever started
    // it.
    engine::Tasks::KillByTag(kDelayedCallbackTag);
}
