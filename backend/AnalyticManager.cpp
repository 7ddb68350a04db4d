/*
 * Passes user identity and profile properties to the default analytics client and reports focus
 * changes as events. Identify also stores the id that goes into the once-only preference keys, so
 * it must run before the property setters for their flags to belong to that user.
 */
#include "backend/AnalyticManager.h"

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "platform/engine/Preferences.h"
#include "platform/services/AnalyticsClient.h"

void AnalyticManager::Identify(const std::string& id) {
    identifiedUser_ = id;
    engine::AnalyticsClient::Default().Identify(id);
}

void AnalyticManager::ResetUser() {
    identifiedUser_.clear();
    engine::AnalyticsClient::Default().Reset();
}

// User "u1" and key "plan" give "analytics_once::u1::plan"; with nobody identified the middle part
// is empty.
std::string AnalyticManager::OncePreferenceKey(const std::string& key) {
    return "analytics_once::" + identifiedUser_ + "::" + key;
}

// Sends every time, but also sets the flag, so a later SetProfileCustomPropertyOnce for the same
// user and key leaves this value alone.
void AnalyticManager::SetProfileCustomProperty(const std::string& key, const std::string& value) {
    engine::Preferences::SetInt(OncePreferenceKey(key), 1);
    engine::AnalyticsClient::Default().PeopleSet({{key, value}});
}

void AnalyticManager::SetProfileCustomPropertyOnce(const std::string& key, const std::string& value) {
    const std::string once = OncePreferenceKey(key);
    if (engine::Preferences::HasKey(once)) return;
    engine::Preferences::SetInt(once, 1);
    engine::AnalyticsClient::Default().PeopleSet({{key, value}});
}

void AnalyticManager::SetEmail(const std::string& email) {
    engine::AnalyticsClient::Default().PeopleSet({{"$email", email}});
}

void AnalyticManager::Register(const std::string& key, const std::string& value) {
    engine::AnalyticsClient::Default().RegisterSuperProperties({{key, value}});
}

void AnalyticManager::ResetForTests() {
    identifiedUser_.clear();
    applicationIsQuitting = false;
}

void AnalyticManager::OnApplicationFocus(bool focused) {
    AnalyticsMaster* analytics = AnalyticsMaster::Instance();
    if (!analytics) return;
    if (focused)
        analytics->TrackEvent(AnalyticsEvent("app_resume"), true);
    else
        analytics->TrackEvent(AnalyticsEvent("app_close").Add({"close_type", "Background"}), true);
}
