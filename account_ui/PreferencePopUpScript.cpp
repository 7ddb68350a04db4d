/*
 * Starts from fixed choices, SD video and music ON, and lets two buttons flip them until the okay
 * button hands control back. Each flip updates the panel's field, the knob, the app manager's
 * setting and the saved preferences, then sends an analytics event. The fields must agree with the
 * knob positions, because a flip only mirrors the knob and never sets an absolute place.
 */
#include "account_ui/PreferencePopUpScript.h"

#include <string>

#include "account_ui/PopUPSwitch.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/Popup.h"
#include "framework/SoundsManager.h"
#include "media/VideoAndAudioLoader.h"
#include "platform/engine/Preferences.h"

namespace {

// Does nothing while there is no analytics instance, so a choice is stored whether or not it can
// be reported.
void SendChoice(const char* event, std::string_view value) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(event)
                                  .Add({"SwitchTo", std::string(value)})
                                  .Add({"Source", std::string(PreferencePopUpScript::kSource)}),
                              true);
}

}  // namespace

void PreferencePopUpScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("okaybutton", okaybutton);
    visitor.Field("toggleHD", toggleHD);
    visitor.Field("toggleMusic", toggleMusic);
    visitor.Field("toggleHDRect", toggleHDRect);
    visitor.Field("toggleMusicRect", toggleMusicRect);
    visitor.Field("RedText", RedText);
}

void PreferencePopUpScript::Start() {
    // The knob rests in its off place and music starts ON, so it is mirrored once here; the HD
    // knob stays, since SD is its off place.
    PopUPSwitch::ToggleAnchorPosition(toggleMusicRect);
    const engine::Ref<PreferencePopUpScript> self(this);
    const auto bind = [&self](const engine::Ref<engine::Button>& button, void (PreferencePopUpScript::*handler)()) {
        // A button left unset in the scene is skipped; the others still work.
        if (engine::Button* target = button.Get())
            target->onClick.AddListener([self, handler] {
                if (PreferencePopUpScript* alive = self.Get()) (alive->*handler)();
            });
    };
    bind(okaybutton, &PreferencePopUpScript::OnPressOkay);
    bind(toggleMusic, &PreferencePopUpScript::OnPressMusic);
    bind(toggleHD, &PreferencePopUpScript::OnPressToggleQuality);
    if (engine::GameObject* note = RedText.Get()) note->SetActive(false);
    // Set without reading the stored values, so opening this popup overwrites earlier choices with
    // SD and ON.
    _videoQuality = ::VideoQuality::SD;
    _musicStatus = ::MusicStatus::ON;
    ZorlaAppManager::SetVideoQuality(_videoQuality);
    ZorlaAppManager::SetMusicStatus(_musicStatus);
    (void)engine::Preferences::Save();  // the store logs its own errors
}

void PreferencePopUpScript::OnPressToggleQuality() {
    SoundsManager::PlayTapSound();
    // Worked out before _videoQuality changes, since the note, the URL and the new value all
    // depend on it. From SD, toHD is true: the note shows, the HD URL is taken and the field
    // becomes HD.
    const bool toHD = _videoQuality == ::VideoQuality::SD;
    if (engine::GameObject* note = RedText.Get()) note->SetActive(toHD);
    VideoAndAudioLoader::videoOrAudioUrl = toHD ? VideoAndAudioLoader::hdVideo : VideoAndAudioLoader::sdVideo;
    _videoQuality = toHD ? ::VideoQuality::HD : ::VideoQuality::SD;
    PopUPSwitch::ToggleAnchorPosition(toggleHDRect);
    ZorlaAppManager::SetVideoQuality(_videoQuality);
    (void)engine::Preferences::Save();
    // The names table is indexed by the enum's numeric value, so both must keep the same order.
    // The field has already flipped, so the new choice is sent.
    SendChoice("VideoHDControl", engine::EnumNames<::VideoQuality>::names[static_cast<int>(_videoQuality)]);
}

void PreferencePopUpScript::OnPressMusic() {
    SoundsManager::PlayTapSound();
    _musicStatus = _musicStatus == ::MusicStatus::ON ? ::MusicStatus::Off : ::MusicStatus::ON;
    PopUPSwitch::ToggleAnchorPosition(toggleMusicRect);
    ZorlaAppManager::SetMusicStatus(_musicStatus);
    (void)engine::Preferences::Save();
    SendChoice("MusicControl", engine::EnumNames<::MusicStatus>::names[static_cast<int>(_musicStatus)]);
}

void PreferencePopUpScript::OnPressOkay() {
    if (done_) return;
    // Set before the callback runs, so a press raised from inside it returns at the check above.
    done_ = true;
    SoundsManager::PlayTapSound();
    // Moved into a local and the member cleared, so the callback can set _onComplete again without
    // replacing the function that is running.
    std::function<void()> complete = std::move(_onComplete);
    _onComplete = nullptr;
    if (complete) complete();
    if (auto* popup = GetComponent<Popup>())
        popup->OnClosePressed();
    else
        engine::Object::Destroy(gameObject());
}
