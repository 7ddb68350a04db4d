#pragma once
// tolvy::Utils::OnProgressChangedEvent: one progress report of the background download client, raised on
// its transfer thread. Progress is BytesReceived * 100 / TotalBytesToReceive, at most 100 (0 while the
// total is unknown).
#include <cstdint>

namespace tolvy::Utils {

struct OnProgressChangedEvent {
    std::int64_t BytesReceived = 0;
    std::int64_t TotalBytesToReceive = 0;
    std::int64_t TotalBytesThisSession = 0;
    int Progress = 0;
    bool Paused = false;
};

}  // namespace tolvy::Utils
