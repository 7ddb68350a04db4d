/*
 * Runs the settings switches for music, video quality and notifications, along with the version
 * label, the deletion button and the store link. Start reads the stored statuses and moves the
 * knobs to match; after that each switch method flips its status, reports it, stores it and
 * mirrors its knob. A knob's side is never computed from the status, so the two stay in step only
 * while every flip of one comes with exactly one flip of the other.
 */
#include "account_ui/PopUPSwitch.h"

#include <exception>
#include <fstream>
#include <iterator>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/InAppNotificationsManager.h"
#include "framework/AppLinks.h"
#include "framework/GeneralAudioData.h"
#include "framework/InternetChecker.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/net/WebRequest.h"
#include "platform/services/UrlOpener.h"

namespace {

void PlaySwitchClick() {
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->ToggleSwitchClick.Get());
}

void SendSwitch(const char* event, bool switchedTo) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(
            AnalyticsEvent(event).Add({"SwitchTo", switchedTo}).Add({"Source", std::string("Settings")}), true);
}

}  // namespace

PopUPSwitch::PopUPSwitch() {
    static const bool registered =
        engine::MethodRegistry::Register<PopUPSwitch>("pop1Switch", &PopUPSwitch::pop1Switch) &&
        engine::MethodRegistry::Register<PopUPSwitch>("pop2Switch", &PopUPSwitch::pop2Switch) &&
        engine::MethodRegistry::Register<PopUPSwitch>("pop3Switch", &PopUPSwitch::pop3Switch) &&
        engine::MethodRegistry::Register<PopUPSwitch>("RateUsFun", &PopUPSwitch::RateUsFun);
    (void)registered;
}

void PopUPSwitch::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("pop1", pop1);
    visitor.Field("pop2", pop2);
    visitor.Field("pop3", pop3);
    visitor.Field("bundleVersion", bundleVersion);
    visitor.Field("deleteButton", deleteButton);
}

// The Windows player and the editor show the version alone; elsewhere the build number follows, so
// version 2.1 with build 45 reads "Version: 2.1 (45)".
std::string PopUPSwitch::VersionLabel() {
    const std::string version = engine::Application::Version();
    if (engine::Application::Platform() == engine::RuntimePlatform::WindowsPlayer || engine::Application::IsEditor())
        return "Version: " + version;
    return "Version: " + version + " (" + buildVersionNumber + ")";
}

void PopUPSwitch::Start() {
    // Called directly once because the event below reports only later changes, and the button
    // needs its state from the start.
    FollowNetwork();
    // The lambda captures a raw this, so the binding must not outlive the component; OnDestroy
    // removes it with the same owner and key 0.
    engine::Application::internetReachabilityChanged.AddBound(this, 0,
                                                              [this](engine::NetworkReachability) { FollowNetwork(); });
    try {
        if (engine::Text* label = bundleVersion.Get()) label->SetText(VersionLabel());
        _musicStatus = ZorlaAppManager::MusicStatus();
        _videoQuality = ZorlaAppManager::VideoQuality();
        _notificationStatus = ZorlaAppManager::NotificationStatus();
        musicbool = _musicStatus == ::MusicStatus::ON;
        videoBool = _videoQuality == ::VideoQuality::HD;
        // The knobs are expected to be laid out on their Off or SD side, so only a status of ON or
        // HD needs a mirror step.
        if (_musicStatus == ::MusicStatus::ON) ToggleAnchorPosition(pop1);
        if (_videoQuality == ::VideoQuality::HD) ToggleAnchorPosition(pop2);
        if (_notificationStatus == ::NotificationStatus::ON) ToggleAnchorPosition(pop3);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("PopUPSwitch: the switches could not be read: ") + error.what());
    }
}

void PopUPSwitch::FollowNetwork() {
    // Catching here lets Start go on to bind the event and set up the switches when the check
    // throws.
    try {
        if (engine::Button* button = deleteButton.Get()) {
            const bool online = InternetChecker::InternetReachability() != 0;
            // The button is touched only when its state really changes.
            if (button->interactable() != online) button->SetInteractable(online);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("PopUPSwitch: the deletion button check failed: ") + error.what());
    }
}

void PopUPSwitch::OnDestroy() { engine::Application::internetReachabilityChanged.RemoveBound(this, 0); }

// Mirrors the knob around its anchor: x 40 becomes -40, and a second call brings back 40. y is
// kept, and a knob at x 0 would not move.
void PopUPSwitch::ToggleAnchorPosition(const engine::Ref<engine::RectTransform>& knob) {
    engine::RectTransform* rect = knob.Get();
    if (!rect) return;
    engine::Vector2 position = rect->anchoredPosition();
    position.x = -position.x;
    rect->SetAnchoredPosition(position);
}

void PopUPSwitch::pop1Switch() {
    PlaySwitchClick();
    // The status flips first and musicbool is derived from it, so the event and the stored value
    // both carry the new state.
    _musicStatus = _musicStatus == ::MusicStatus::ON ? ::MusicStatus::Off : ::MusicStatus::ON;
    musicbool = _musicStatus == ::MusicStatus::ON;
    SendSwitch("MusicControl", musicbool);
    ZorlaAppManager::SetMusicStatus(_musicStatus);
    (void)engine::Preferences::Save();  // the store logs its own errors
    ToggleAnchorPosition(pop1);
}

void PopUPSwitch::pop2Switch() {
    PlaySwitchClick();
    // Any status other than HD turns into HD.
    _videoQuality = _videoQuality == ::VideoQuality::HD ? ::VideoQuality::SD : ::VideoQuality::HD;
    videoBool = _videoQuality == ::VideoQuality::HD;
    SendSwitch("VideoHDControl", videoBool);
    // The status is set before Save, so that the save includes it.
    ZorlaAppManager::SetVideoQuality(_videoQuality);
    (void)engine::Preferences::Save();  // the store logs its own errors
    ToggleAnchorPosition(pop2);
}

void PopUPSwitch::pop3Switch() {
    PlaySwitchClick();
    // The target state is worked out first because the subscription is switched before
    // _notificationStatus changes.
    const bool nowOn = _notificationStatus != ::NotificationStatus::ON;
    InAppNotificationsManager::SetSubscription(nowOn);
    _notificationStatus = nowOn ? ::NotificationStatus::ON : ::NotificationStatus::Off;
    SendSwitch("Notifications", nowOn);
    ZorlaAppManager::SetNotificationStatus(_notificationStatus);
    (void)engine::Preferences::Save();  // the store logs its own errors
    ToggleAnchorPosition(pop3);
}

void PopUPSwitch::RateUsFun() {
    const std::string& page = AppLinks::StoreListingAddress();
    if (page.empty()) {
        engine::Debug::LogWarning("PopUPSwitch: no store listing page is set; nothing opened");
        return;
    }
    (void)engine::UrlOpener::Open(page);  // the opener logs its own failures
}

// fileName is taken by value because the coroutine still uses it after suspending, when a caller's
// string could already be gone.
engine::Routine PopUPSwitch::loadStreamingAsset(std::string fileName) {
    const std::string path = (engine::Application::StreamingAssetsPath() / fileName).string();
    std::string text;
    // A path with "://" is a URL, which a file stream cannot open, so it is fetched by a web
    // request; other paths are read directly.
    if (path.find("://") != std::string::npos) {
        auto request = engine::WebRequest::Get(path);
        co_await request->SendWebRequest(this);
        if (request->result() != engine::WebRequest::Result::Success) {
            engine::Debug::LogWarning("PopUPSwitch: could not read " + fileName + ": " + request->error());
            co_return;
        }
        text = request->downloadHandler()->text();
    } else {
        // Binary mode keeps the bytes as they are, without line-end translation.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            engine::Debug::LogWarning("PopUPSwitch: could not read " + fileName);
            co_return;
        }
        // An empty file gives an empty text and is still logged as loaded.
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    engine::Debug::Log("Loaded file: " + text);
}
