/*
 * Builds the JSON records for events and people updates from one shared identity. Both public
 * builders end in MakeRecord, which stamps the time and the current distinct id, so a record
 * reflects the identity at the moment it is built.
 */
#include "platform/services/AnalyticsIdentity.h"

#include <fmt/format.h>

#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"

namespace engine {

void AnalyticsIdentity::RegisterSuperProperties(const AnalyticsProperties& properties) {
    for (const auto& [name, value] : properties) superProperties_[name] = value;
}

void AnalyticsIdentity::Reset() {
    distinctId_.clear();
    superProperties_.clear();
}

nlohmann::json AnalyticsIdentity::MakeEventRecord(const std::string& event,
                                                  const AnalyticsProperties& properties) const {
    // Merges into a copy, so the event's values never leak into later events: a super property
    // page=1 and an event page=3 give 3 here, while superProperties_ keeps 1.
    AnalyticsProperties merged = superProperties_;
    for (const auto& [name, value] : properties) merged[name] = value;
    return MakeRecord(event, AnalyticsPropertiesToJson(merged));
}

nlohmann::json AnalyticsIdentity::MakePeopleSetRecord(const AnalyticsProperties& properties) const {
    return MakeRecord(kPeopleSetEvent, AnalyticsPropertiesToJson(properties));
}

nlohmann::json AnalyticsIdentity::MakeRecord(const std::string& event, nlohmann::json properties) const {
    nlohmann::json record = nlohmann::json::object();
    record["event"] = event;
    record["time"] = IsoUtcNow();
    record["distinct_id"] = distinctId_;
    record["properties"] = std::move(properties);
    return record;
}

std::string AnalyticsIdentity::IsoUtcNow() {
    const DateTime now = DateTime::FromUnixTimeMicroseconds(ActiveClock().UtcUnixMicros());
    // Zero padding keeps the width fixed: 7 ms is written as ".007".
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", now.Year(), now.Month(), now.Day(), now.Hour(),
                       now.Minute(), now.Second(), now.Millisecond());
}

}  // namespace engine
