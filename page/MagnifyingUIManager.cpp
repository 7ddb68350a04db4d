/*
 * Drives the magnifier and sound buttons and undoes their effects when the panel is destroyed.
 * Both lens paths, the button and OnDestroy, go through SetMagnifier, which reaches the lens and
 * effect through MagnifierModule::instance. The listener volume is global, so Awake stores it
 * before a click can change it and OnDestroy puts it back.
 */
#include "page/MagnifyingUIManager.h"

#include <exception>
#include <string>

#include "page/MagnifierModule.h"
#include "page/MagnifyingGlass.h"
#include "platform/audio/AudioListener.h"
#include "platform/book/PageCurlBook.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "story/InGameScreen.h"

void MagnifyingUIManager::Awake() { volumeAtStart_ = engine::AudioListener::volume(); }

void MagnifyingUIManager::Start() {
    if (InGameScreen* overlay = InGameScreen::instance.Get(); overlay && overlay->backButton)
        overlay->backButton->SetActive(false);
}

// Each part is optional and skipped when absent, but isMagnifierEnable changes regardless, so the
// flag records the requested state.
void MagnifyingUIManager::SetMagnifier(bool on) {
    MagnifierModule* module = MagnifierModule::instance.Get();
    if (module && module->magniyingGlass) module->magniyingGlass->SetActive(on);
    if (module && module->magniyingController) module->magniyingController->SetEnabled(on);
    if (magnifyIcon) magnifyIcon->SetSprite(on ? magnifyOn.Get() : magnifyOff.Get());
    isMagnifierEnable = on;
}

void MagnifyingUIManager::magnifiyerBtn() {
    // The check guards both directions: without a book, a click does not switch the lens off
    // either.
    if (!engine::FindObjectOfType<engine::PageCurlBook>(true)) return;
    SetMagnifier(!isMagnifierEnable);
}

void MagnifyingUIManager::SoundBtn() {
    changedVolume_ = true;
    // By this code isSoundEnable is true while the sound is muted. Starting from false, the first
    // click sets volume 0 and the flag to true; the second sets volume 1 and the flag to false.
    // Unmuting goes to full volume, not to volumeAtStart_: a start at 0.6 runs 0.6, 0, 1, and
    // returns to 0.6 on destruction.
    if (isSoundEnable) {
        if (soundIcon) soundIcon->SetSprite(soundOn.Get());
        engine::AudioListener::SetVolume(1.0f);
        isSoundEnable = false;
    } else {
        if (soundIcon) soundIcon->SetSprite(soundOff.Get());
        engine::AudioListener::SetVolume(0.0f);
        isSoundEnable = true;
    }
}

void MagnifyingUIManager::OnDestroy() {
    // A standard exception from switching the lens off is logged here, so the volume below is
    // still restored.
    try {
        if (isMagnifierEnable) SetMagnifier(false);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("MagnifyingUIManager: ") + error.what());
    }
    // Without a click on the sound button the volume is left alone, which keeps a change made
    // elsewhere meanwhile.
    if (changedVolume_) engine::AudioListener::SetVolume(volumeAtStart_);
}

void MagnifyingUIManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("soundIcon", soundIcon);
    visitor.Field("magnifyIcon", magnifyIcon);
    engine::SpriteRefAccess::Visit(visitor, "soundOn", soundOn);
    engine::SpriteRefAccess::Visit(visitor, "soundOff", soundOff);
    engine::SpriteRefAccess::Visit(visitor, "magnifyOn", magnifyOn);
    engine::SpriteRefAccess::Visit(visitor, "magnifyOff", magnifyOff);
    visitor.Field("isSoundEnable", isSoundEnable);
    visitor.Field("isMagnifierEnable", isMagnifierEnable);
}

void MagnifyingUIManager::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<MagnifyingUIManager>("magnifiyerBtn", &MagnifyingUIManager::magnifiyerBtn) &&
        MethodRegistry::Register<MagnifyingUIManager>("SoundBtn", &MagnifyingUIManager::SoundBtn);
    (void)registered;
}
