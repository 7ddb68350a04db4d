#pragma once
// tolvy::Utils::OnDownloadCompletedEvent: how a background transfer ended, raised on its transfer thread.
// error is the text of the failure that ended it, or nothing; Cancelled marks a transfer stopped by
// CancelAsync. threadAborted marks the failure raised when CancelDownloadImmediately ended the transfer,
// which listeners do not report as an error.
#include <optional>
#include <string>

namespace tolvy::Utils {

struct OnDownloadCompletedEvent {
    std::optional<std::string> error;
    bool Cancelled = false;
    bool threadAborted = false;
};

}  // namespace tolvy::Utils
