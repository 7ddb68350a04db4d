#pragma once
// Intro_UI_ControllerScript: the character stage behind the intro's door. At its first frame it hides the
// characters and shows one of them, chosen from the remote order (TitleDataManager's IntroAnimationOrder
// text) and rotated from launch to launch:
//
// - The order is sorted by priority (stable); the preference "intro_anims_index" (missing: 0; a stored
//   position past the end, or below 0, restarts at 0) is where this launch starts; entries with priority
//   -1 are passed over; the first other one is shown and the next launch starts one entry after it (the
//   preference is saved at once).
// - No remote order, a text that does not parse, or nothing but -1 entries from the start position on:
//   one error line, no character, the stored position unchanged.
// - SelectAnimation(key) hides every character, shows the key's character(s), plays its idle clip on the
//   foreground source and returns the single character (none for the rat couple, the hedgehog family and
//   unknown keys; an unknown key hides nothing). A returned character's skeletal animation hides it when
//   its animation completes; the couples stay.
// - al_qaswa is never hidden by UnSelectAll (it is shown only by its own key).
// - It listens to PlayerDataManager::BGAnimAction (an empty handler) from its first frame until it is
//   destroyed.
// - Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "menu/IntroAnimationAudioScriptableObject.h"
#include "menu/IntroAnimationOrder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace engine {
class TrackEntry;
}

class Intro_UI_ControllerScript : public engine::ScriptBehaviour {
public:
    static constexpr std::string_view kIndexKey = "intro_anims_index";

    Intro_UI_ControllerScript();

    engine::Ref<engine::GameObject> al_qaswa;
    engine::Ref<engine::GameObject> Bus;
    engine::Ref<engine::GameObject> Hedgy;
    engine::Ref<engine::GameObject> HedgyWife;
    engine::Ref<engine::GameObject> Quelmar;
    engine::Ref<engine::GameObject> Ferrisa;
    engine::Ref<engine::GameObject> HeadgySon;
    engine::Ref<engine::GameObject> Kangaroo;
    engine::Ref<engine::GameObject> Monkey;
    engine::Ref<engine::GameObject> MrRat;
    engine::Ref<engine::GameObject> LadyRat;
    engine::Ref<engine::GameObject> Brontal;
    engine::Ref<IntroAnimationAudioScriptableObject> sound_data;

    IntroAnimationOrder _serverOrderObjects;
    int _serverOrderObjectsSize = 0;
    int intro_anims_index = 0;
    engine::Ref<engine::GameObject> tempChar;

    void Selection();
    // Reads, parses and sorts the remote order into _serverOrderObjects; false (logged) without a usable one.
    bool LoadOrderFromServer();
    static int GetCurrentIndexAnimFromPrefs();
    static void SetCurrentIndexAnimFromPrefs(int index);
    engine::GameObject* SelectAnimation(const std::string& type);
    void UnSelectAll();
    void SetActiveFalseMyChar(engine::TrackEntry& trackEntry);
    void BgAnimAction() {}

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PlayIdle(const engine::Ref<engine::AudioClip>& clip);
    void HideWhenAnimationCompletes(engine::GameObject* character);
};
