/*
 * Turns named book and account actions into analytics events with a matching log line. The public
 * event functions mostly supply a title and text, while BookEvent, PlainEvent and ErrorEvent hold
 * the common order: leave at once in a development build, send, then log. Book_Duration runs the
 * same order itself because it takes its values from the selected bundle. Whatever TrackEvent
 * throws is stopped in Send, so the log line after it is still reached.
 */
#include "backend/ZorlaAnalytics.h"

#include <cmath>
#include <exception>
#include <memory>

#include <fmt/format.h>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"

namespace {

// Takes the event by value so that it can be moved on to TrackEvent. Without an analytics master
// the event is simply dropped.
void Send(AnalyticsEvent e) {
    try {
        if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(std::move(e), true);
    } catch (...) {
        // Nothing here may disturb the screen that reported the event.
    }
}

// Audio books and videos report their own content events.
bool SelectedBundleSkipsBookEvents() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    // No selection counts as "do not skip", so the event is sent.
    if (!bundle) return false;
    const BundleType type = bundle->ClassType();
    return type == BundleType::Audio || type == BundleType::Video;
}

// The bundle check withholds only the sending; the log line is written for audio books and videos
// too. Name and type each go out under two parameter names, so one call sends four parameters, and
// a changed value has to be changed in both places.
void BookEvent(const char* title, const std::string& name, const std::string& type) {
    if (ZorlaAnalytics::IsDevelopmentBuild()) return;
    if (!SelectedBundleSkipsBookEvents())
        Send(AnalyticsEvent(title)
                 .Add({"-book name", name})
                 .Add({"-book type", type})
                 .Add({"book_name", name})
                 .Add({"book_type", type}));
    engine::Debug::Log(fmt::format("Event, {}: -book name, {} -book type, {}", title, name, type));
}

void PlainEvent(const char* title, const std::string& logLine) {
    if (ZorlaAnalytics::IsDevelopmentBuild()) return;
    Send(AnalyticsEvent(title));
    engine::Debug::Log(logLine);
}

// The caller's error text is sent unchanged under two parameter names. The log line arrives
// ready-made, so the caller has already put the error into it.
void ErrorEvent(const char* title, const std::string& error, const std::string& logLine) {
    if (ZorlaAnalytics::IsDevelopmentBuild()) return;
    Send(AnalyticsEvent(title).Add({"-error type", error}).Add({"error_type", error}));
    engine::Debug::Log(logLine);
}

}  // namespace

float ZorlaAnalytics::RoundHalfToEven(float seconds) {
    // NaN and the infinities have no usable fraction, so they are handed back as they came.
    if (!std::isfinite(seconds)) return seconds;
    const float floor = std::floor(seconds);
    const float fraction = seconds - floor;
    if (fraction < 0.5f) return floor;
    if (fraction > 0.5f) return floor + 1.0f;
    // Only an exact half gets here. An even floor is kept and an odd one goes up by one: 2.5 gives
    // 2, 3.5 gives 4.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

void ZorlaAnalytics::Book_Start(const std::string& name, const std::string& type) {
    BookEvent("book_start", name, type);
}
void ZorlaAnalytics::Book_Play(const std::string& name, const std::string& type) { BookEvent("book_play", name, type); }
void ZorlaAnalytics::Book_End(const std::string& name, const std::string& type) { BookEvent("book_end", name, type); }
void ZorlaAnalytics::Book_Delete(const std::string& name, const std::string& type) {
    BookEvent("book_delete", name, type);
}

void ZorlaAnalytics::Book_Duration(float seconds) {
    if (IsDevelopmentBuild()) return;
    // Rounded once, ahead of the bundle check, so the event and the log line show the same number.
    const float rounded = RoundHalfToEven(seconds);
    if (!SelectedBundleSkipsBookEvents()) {
        const auto& bundle = DataControllerSynopsisScene::catalogBundle;
        // With no bundle selected the event still goes out, with an empty name and category.
        const std::string name = bundle ? bundle->displayName : std::string();
        const std::string category = bundle ? bundle->customData.categoryName : std::string();
        Send(AnalyticsEvent("book_duration")
                 .Add({"-book name", name})
                 .Add({"-book type", category})
                 .Add({"-book duration", rounded}));
    }
    // The log line takes its name and type from the preferences, not from the bundle used for the
    // event, so the two can differ. The second argument of each lookup is the text used when
    // nothing is stored.
    engine::Debug::Log(fmt::format("Event, book_duration: -book name, {} -book type, {} -book duration, {}",
                                   engine::Preferences::GetString("CurrentStoryName", "Unknown Story"),
                                   engine::Preferences::GetString("CurrentStoryType", "Unknown Type"), rounded));
}

void ZorlaAnalytics::Account_Login_Clicked() { PlainEvent("acc_login_clicked", "Event, app login button clicked"); }
void ZorlaAnalytics::Account_SignUp_Clicked() {
    PlainEvent("acc_signup_clicked", "Event, app register button clicked");
}
// The error is passed twice: once as the event's parameter and once joined to the log text.
void ZorlaAnalytics::Account_Register_Failed(const std::string& error) {
    ErrorEvent("acc_signup_failed", error, "Event, app register failed : " + error);
}
void ZorlaAnalytics::Account_Register_Success() {
    PlainEvent("acc_register_success", "Event, app register success : ");
}
void ZorlaAnalytics::Account_Login_Failed(const std::string& error) {
    ErrorEvent("acc_login_failed", error, "Event, app login failed : " + error);
}
void ZorlaAnalytics::Account_Login_Success() { PlainEvent("acc_login_success", "Event, app login success : "); }
void ZorlaAnalytics::Account_Recovery_Clicked() { PlainEvent("acc_recovery_clicked", "Event, acc recovery clicked"); }
void ZorlaAnalytics::Account_Recovery_Success() {
    PlainEvent("acc_recovery_success", "Event, acc recovery success : ");
}
void ZorlaAnalytics::Account_Recovery_Failed(const std::string& error) {
    ErrorEvent("acc_recovery_failed", error, "Event, acc recovery failed : " + error);
}
// Input that fails validation has its own title, which keeps it apart from a login that was tried
// and failed.
void ZorlaAnalytics::Input_Login_NotValid(const std::string& error) {
    ErrorEvent("acc_login_input_notvalid", error, "Event, acc input login not valid : " + error);
}
void ZorlaAnalytics::Input_Register_NotValid(const std::string& error) {
    ErrorEvent("acc_register_input_notvalid", error, "Event, acc input register not valid : " + error);
}
