#pragma once
// LocalAnalytics: the desktop analytics client. Every Track and PeopleSet appends one JSON line (see
// AnalyticsIdentity for the record) to <Application::PersistentDataPath()>/analytics.jsonl.
//
// - Crash safety: the file is opened with O_APPEND and each record goes out as one whole line in one
//   write, so a crash never leaves half a line in the middle of the file (at worst the last line is
//   cut short, and readers skip a line that does not parse). Lines never contain a raw newline: JSON
//   escapes them inside strings.
// - The data folder is looked up per line, so a test that moves it gets its own file.
// - A line that cannot be written is logged (once until a write succeeds again) and dropped.
// - Recorded(): every record built since ResetForTests(), written or not, for tests.
// - AppendJsonLine is the writer the other desktop service stand-ins share.
// - Main thread only.
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsClient.h"
#include "platform/services/AnalyticsIdentity.h"
#include "platform/store/Result.h"

namespace engine {

class LocalAnalytics final : public AnalyticsClient {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    void Track(const std::string& event, const AnalyticsProperties& properties = {}) override;
    void Identify(const std::string& distinctId) override;
    void Reset() override;
    void PeopleSet(const AnalyticsProperties& properties) override;
    void RegisterSuperProperties(const AnalyticsProperties& properties) override;
    void ClearSuperProperties() override;
    // Lines are written as they come; nothing waits.
    void Flush() override {}

    const AnalyticsIdentity& identity() const { return identity_; }
    const std::vector<nlohmann::json>& Recorded() const { return recorded_; }
    // <data folder>/analytics.jsonl as it is now.
    static std::filesystem::path FilePath();
    void ResetForTests();

    // Appends the record as one compact JSON line with a single O_APPEND write; creates the folder
    // and the file when missing.
    static Status AppendJsonLine(const std::filesystem::path& path, const nlohmann::json& record);

private:
    void Write(nlohmann::json record);

    AnalyticsIdentity identity_;
    std::vector<nlohmann::json> recorded_;
    bool failureLogged_ = false;
};

}  // namespace engine
