#pragma once
// DenInteractiveVOsManager: the den's short interaction sounds (a locked or unlocked toy tapped, a toy
// dropped in the room or back on the strip, a popup closed, the strip or background panel moved), each
// set on the source of its own object and played. A missing clip or source plays nothing. Main thread only.
#include "framework/ZqdSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

class DenInteractiveVOsManager : public ZQD::Singleton<DenInteractiveVOsManager> {
public:
    using Clip = engine::Ref<engine::AudioClip>;

    DenInteractiveVOsManager() { OptOutOfFrameCalls(); }

    Clip lockedToy;
    Clip unLockedToy;
    Clip dropOnDen;
    Clip dropBackOnBar;
    Clip popupAppear;
    Clip hideUnhideBar;

    void Fields(engine::FieldVisitor& visitor) override {
        ZQD::Singleton<DenInteractiveVOsManager>::Fields(visitor);
        visitor.Field("lockedToy", lockedToy);
        visitor.Field("unLockedToy", unLockedToy);
        visitor.Field("dropOnDen", dropOnDen);
        visitor.Field("dropBackOnBar", dropBackOnBar);
        visitor.Field("popupAppear", popupAppear);
        visitor.Field("hideUnhideBar", hideUnhideBar);
    }

    void PlayMyDenInteractiveSounds(engine::AudioClip* clip) {
        engine::AudioSource* source = gameObject()->GetComponent<engine::AudioSource>();
        if (!source || !clip) return;
        source->SetClip(clip);
        source->Play();
    }
    void TapOnLockedToyBackgroundSound() { PlayMyDenInteractiveSounds(lockedToy.Get()); }
    void TapOnUnlockedToyBackground() { PlayMyDenInteractiveSounds(unLockedToy.Get()); }
    void DropToyOnDenSound() { PlayMyDenInteractiveSounds(dropOnDen.Get()); }
    void DropToyBackToBarDen() { PlayMyDenInteractiveSounds(dropBackOnBar.Get()); }
    void PopupAppearSound() { PlayMyDenInteractiveSounds(popupAppear.Get()); }
    void HideUnhideBarSound() { PlayMyDenInteractiveSounds(hideUnhideBar.Get()); }

    // Plays through the scene's instance, when the den has one.
    static void Play(void (DenInteractiveVOsManager::*sound)()) {
        if (DenInteractiveVOsManager* manager = Instance()) (manager->*sound)();
    }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};
