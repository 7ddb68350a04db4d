#pragma once
// AnalyticsIdentity: who the analytics events are about (the distinct id set by Identify) and the
// super properties sent with every event, and the one place an event record is built, so the local
// and the HTTP client write identical records:
//
//     {"event": "Opened Book", "time": "2026-01-01T09:00:00.000Z", "distinct_id": "user-7",
//      "properties": {...super properties, then the event's own (the event's win on a clash)}}
//
// - "time" is the active clock's UTC wall time in ISO 8601 with milliseconds and a "Z".
// - "distinct_id" is "" until Identify, and again after Reset.
// - People updates are records with the event "$people_set" and only the given properties (super
//   properties describe events, not the person).
// - Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsValue.h"

namespace engine {

class AnalyticsIdentity {
public:
    static constexpr const char* kPeopleSetEvent = "$people_set";

    const std::string& distinctId() const { return distinctId_; }
    void SetDistinctId(std::string distinctId) { distinctId_ = std::move(distinctId); }

    const AnalyticsProperties& superProperties() const { return superProperties_; }
    // Adds or replaces the given names; others stay.
    void RegisterSuperProperties(const AnalyticsProperties& properties);
    void ClearSuperProperties() { superProperties_.clear(); }

    // Forgets the distinct id and the super properties.
    void Reset();

    nlohmann::json MakeEventRecord(const std::string& event, const AnalyticsProperties& properties) const;
    nlohmann::json MakePeopleSetRecord(const AnalyticsProperties& properties) const;

    // The active clock's UTC time as "YYYY-MM-DDTHH:MM:SS.mmmZ".
    static std::string IsoUtcNow();

private:
    nlohmann::json MakeRecord(const std::string& event, nlohmann::json properties) const;

    std::string distinctId_;
    AnalyticsProperties superProperties_;
};

}  // namespace engine
