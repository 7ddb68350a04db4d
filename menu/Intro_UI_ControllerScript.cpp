/*
 * Chooses which character stands behind the intro door and moves on to the next one at the
 * following start. Start binds the background event and runs Selection, which loads and sorts the
 * remote order, reads the saved position, shows the character found there and saves the position
 * after it. SelectAnimation maps the type text to scene objects and an idle clip. A character
 * shown alone is remembered in tempChar, which the completion listener later hides.
 */
#include "menu/Intro_UI_ControllerScript.h"

#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "framework/SoundsManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"

namespace {
constexpr std::uintptr_t kBgAnimTag = 0x4955;    // this stage's entry on PlayerDataManager::BGAnimAction
constexpr std::uintptr_t kCompleteTag = 0x4943;  // its completion listener on a character's animation
}  // namespace

Intro_UI_ControllerScript::Intro_UI_ControllerScript() {
    OptOutOfFrameCalls();
    IntroAnimationAudioScriptableObject::Register();
}

void Intro_UI_ControllerScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("al_qaswa", al_qaswa);
    visitor.Field("Bus", Bus);
    visitor.Field("Hedgy", Hedgy);
    visitor.Field("HedgyWife", HedgyWife);
    visitor.Field("Quelmar", Quelmar);
    visitor.Field("Ferrisa", Ferrisa);
    visitor.Field("HeadgySon", HeadgySon);
    visitor.Field("Kangaroo", Kangaroo);
    visitor.Field("Monkey", Monkey);
    visitor.Field("MrRat", MrRat);
    visitor.Field("LadyRat", LadyRat);
    visitor.Field("Brontal", Brontal);
    visitor.Field("sound_data", sound_data);
}

void Intro_UI_ControllerScript::Start() {
    // The listener is bound in Start because IntroAnim::Animate raises the event two seconds after
    // its own Start. Removing first prevents a double entry.
    PlayerDataManager::BGAnimAction.RemoveBound(this, kBgAnimTag);
    PlayerDataManager::BGAnimAction.AddBound(this, kBgAnimTag, [self = engine::Ref<Intro_UI_ControllerScript>(this)] {
        if (Intro_UI_ControllerScript* alive = self.Get()) alive->BgAnimAction();
    });
    Selection();
}

void Intro_UI_ControllerScript::OnDestroy() {
    PlayerDataManager::BGAnimAction.RemoveBound(this, kBgAnimTag);
    // The completion listener sits on the character's animation state and not on this object, so
    // it has to be found through tempChar and taken off there.
    if (engine::GameObject* character = tempChar.Get())
        if (auto* skeleton = character->GetComponent<engine::SkeletonAnimation>())
            skeleton->animationState().complete.RemoveBound(this, kCompleteTag);
}

void Intro_UI_ControllerScript::Selection() {
    // The old state is cleared before loading, so a failed load leaves an empty order and not the
    // previous one.
    UnSelectAll();
    _serverOrderObjects = {};
    _serverOrderObjectsSize = 0;
    if (!LoadOrderFromServer()) return;

    int start = GetCurrentIndexAnimFromPrefs();
    // A position left by a longer order (or written by hand) starts the round again.
    if (start < 0 || (_serverOrderObjectsSize > 0 && start >= _serverOrderObjectsSize)) start = 0;
    // Entries with priority -1 are stepped over. With sorted priorities -1, 1, 2 and saved
    // position 0, entry 1 is shown and 2 is saved; the next run shows entry 2 and saves 3; the run
    // after that finds 3 out of range and starts again at 0.
    int chosen = start;
    while (chosen < _serverOrderObjectsSize && _serverOrderObjects.Objects[chosen].priority == -1) ++chosen;
    // Covers both an empty order and one with only -1 entries from the start position on. The
    // saved position is left as it was.
    if (chosen >= _serverOrderObjectsSize) {
        engine::Debug::LogErrorFormat("Intro: no character to show from position {} of {} in the intro order", start,
                                      _serverOrderObjectsSize);
        return;
    }
    intro_anims_index = chosen;
    // The listener hides whatever tempChar names and OnDestroy unbinds through it, so both calls
    // must be given the same object.
    if (engine::GameObject* character = SelectAnimation(_serverOrderObjects.Objects[chosen].type)) {
        HideWhenAnimationCompletes(character);
        tempChar = engine::Ref<engine::GameObject>(character);
    }
    // The position advances even when SelectAnimation gave null, so an unknown type holds up the
    // round for one run only.
    SetCurrentIndexAnimFromPrefs(intro_anims_index + 1);
}

bool Intro_UI_ControllerScript::LoadOrderFromServer() {
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    // A missing manager gives an empty text, which the next test handles in the same way as a
    // missing setting.
    const std::string text = titleData ? titleData->IntroAnimationOrder() : std::string();
    if (text.empty()) {
        engine::Debug::LogError("Intro: no intro order in the remote configuration, so no character is shown");
        return false;
    }
    engine::Result<IntroAnimationOrder> parsed = IntroAnimationOrder::Parse(text);
    if (!parsed.ok()) {
        engine::Debug::LogErrorFormat("Intro: {}; no character is shown", parsed.error());
        return false;
    }
    _serverOrderObjects = std::move(parsed).value();
    _serverOrderObjects.SortByPriority();
    // The size is kept as an int because it is compared with the saved position, which may be
    // negative.
    _serverOrderObjectsSize = static_cast<int>(_serverOrderObjects.Objects.size());
    return true;
}

int Intro_UI_ControllerScript::GetCurrentIndexAnimFromPrefs() { return engine::Preferences::GetInt(kIndexKey, 0); }

void Intro_UI_ControllerScript::SetCurrentIndexAnimFromPrefs(int index) {
    engine::Preferences::SetInt(kIndexKey, index);
    engine::Preferences::Save();
}

namespace {
// An unset or destroyed object is skipped, so a scene may leave out characters.
void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}
}  // namespace

void Intro_UI_ControllerScript::UnSelectAll() {
    for (const auto* character :
         {&Bus, &Hedgy, &HedgyWife, &Quelmar, &HeadgySon, &Kangaroo, &Monkey, &Ferrisa, &MrRat, &LadyRat, &Brontal})
        Show(*character, false);
}

// The foreground source is shared with IntroAnim::Start, which sets the opening clip through the
// same call.
void Intro_UI_ControllerScript::PlayIdle(const engine::Ref<engine::AudioClip>& clip) {
    SoundsManager::SetForegroundAudioFile(clip.Get());
}

engine::GameObject* Intro_UI_ControllerScript::SelectAnimation(const std::string& type) {
    const IntroAnimationAudioScriptableObject* clips = sound_data.Get();
    // Taking a pointer to member lets the test for a missing sound_data stand in one place;
    // without the asset the character is shown with no clip set.
    const auto idle = [&](engine::Ref<engine::AudioClip> IntroAnimationAudioScriptableObject::*clip) {
        if (clips) PlayIdle(clips->*clip);
    };
    const auto single = [&](const engine::Ref<engine::GameObject>& character,
                            engine::Ref<engine::AudioClip> IntroAnimationAudioScriptableObject::*clip) {
        // Hiding comes before showing, because UnSelectAll would otherwise switch off the
        // character just chosen. The returned pointer is null when the scene has no such object.
        UnSelectAll();
        Show(character, true);
        if (clip) idle(clip);
        return character.Get();
    };
    using Clips = IntroAnimationAudioScriptableObject;
    if (type == "Ferrisa") return single(Ferrisa, &Clips::ferrisaIdle);
    if (type == "Monkey") return single(Monkey, &Clips::monkeyIdle);
    if (type == "Brontal") return single(Brontal, &Clips::brontalIdle);
    // With no clip given, the foreground sound is left as it is.
    if (type == "AlQaswa") return single(al_qaswa, nullptr);
    if (type == "Quelmar") return single(Quelmar, &Clips::quelmarIdle);
    if (type == "Bus") return single(Bus, &Clips::busIdle);
    // The pair returns null, as the family below does, so Selection adds no completion listener
    // and leaves tempChar unchanged.
    if (type == "MrRat_LadyRat") {
        UnSelectAll();
        Show(MrRat, true);
        Show(LadyRat, true);
        idle(&Clips::MrRatLadyRatIdle);
        return nullptr;
    }
    if (type == "HedgyFamily") {
        UnSelectAll();
        Show(Hedgy, true);
        Show(HedgyWife, true);
        Show(HeadgySon, true);
        idle(&Clips::hedgyFamily);
        return nullptr;
    }
    // The comparisons are case-sensitive, so "monkey" ends up here and no character is shown.
    return nullptr;
}

void Intro_UI_ControllerScript::HideWhenAnimationCompletes(engine::GameObject* character) {
    auto* skeleton = character->GetComponent<engine::SkeletonAnimation>();
    // A character without a skeleton gets no listener and is not hidden by a completion.
    if (!skeleton) return;
    engine::Event<engine::TrackEntry&>& complete = skeleton->animationState().complete;
    // Removing first keeps one listener if the same character is chosen again.
    complete.RemoveBound(this, kCompleteTag);
    complete.AddBound(this, kCompleteTag,
                      [self = engine::Ref<Intro_UI_ControllerScript>(this)](engine::TrackEntry& entry) {
                          if (Intro_UI_ControllerScript* alive = self.Get()) alive->SetActiveFalseMyChar(entry);
                      });
}

// The entry is not compared with anything, so the first completion on the character's animation
// state hides it.
void Intro_UI_ControllerScript::SetActiveFalseMyChar(engine::TrackEntry& /*trackEntry*/) { Show(tempChar, false); }
