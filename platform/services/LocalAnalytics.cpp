/*
 * Builds event and people records through the shared identity, then passes both kinds to one
 * writer that appends them to the file and keeps them in memory. Identify, Reset and the super
 * property calls change only the identity, so they write no line and affect only records built
 * afterwards.
 */
#include "platform/services/LocalAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/store/JsonText.h"

namespace engine {

void LocalAnalytics::Track(const std::string& event, const AnalyticsProperties& properties) {
    Write(identity_.MakeEventRecord(event, properties));
}

void LocalAnalytics::Identify(const std::string& distinctId) { identity_.SetDistinctId(distinctId); }

void LocalAnalytics::Reset() { identity_.Reset(); }

void LocalAnalytics::PeopleSet(const AnalyticsProperties& properties) {
    Write(identity_.MakePeopleSetRecord(properties));
}

void LocalAnalytics::RegisterSuperProperties(const AnalyticsProperties& properties) {
    identity_.RegisterSuperProperties(properties);
}

void LocalAnalytics::ClearSuperProperties() { identity_.ClearSuperProperties(); }

std::filesystem::path LocalAnalytics::FilePath() { return Application::PersistentDataPath() / kFileName; }

// Clears memory only; lines already in the file stay there.
void LocalAnalytics::ResetForTests() {
    identity_.Reset();
    recorded_.clear();
    failureLogged_ = false;
}

void LocalAnalytics::Write(nlohmann::json record) {
    // The append must come before the push_back, which moves the record away.
    const Status written = AppendJsonLine(FilePath(), record);
    recorded_.push_back(std::move(record));
    if (written) {
        // A success re-arms the warning: fail, fail, succeed, fail logs two warnings.
        failureLogged_ = false;
    } else if (!failureLogged_) {
        failureLogged_ = true;
        Debug::LogWarning(fmt::format("LocalAnalytics: event not recorded: {}", written.error()));
    }
}

Status LocalAnalytics::AppendJsonLine(const std::filesystem::path& path, const nlohmann::json& record) {
    std::error_code ec;
    // A folder that cannot be created throws nothing here; the open below then fails and reports
    // it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const std::string line = JsonText::Write(record) + "\n";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return Error(fmt::format("cannot open '{}': {}", path.string(), std::strerror(errno)));
    // One write for the whole line: with O_APPEND the kernel places it at the end as a unit. A short
    // write (disk full) is finished off so the line is at least not followed by another's start.
    std::size_t done = 0;
    Status status;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            status = Error(fmt::format("cannot write '{}': {}", path.string(), std::strerror(errno)));
            break;
        }
        // If 60 bytes of a 100-byte line were taken, the next pass writes the remaining 40 from
        // offset 60.
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return status;
}

}  // namespace engine
