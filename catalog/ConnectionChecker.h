#pragma once
// tolvy::Utils::ConnectionChecker: the device's connection type from the platform's reachability (no
// request made), and a blocking probe of a well-known web site.
//
// - GetConnectionType(): local-area network (Wi-Fi) → WIFI, carrier data → MOBILENET, else NOTREACHABLE.
// - GetConnectionStatus(): opens a read of the probe address (a setting) with the standard certificate
//   checks and a short time-out; true when it opens, false (the error logged) when not. It BLOCKS the
//   calling thread, so it is for worker threads and tools; nothing on the frame loop calls it.
#include <string>

#include "catalog/ConnectionType.h"

namespace tolvy::Utils {

class ConnectionChecker {
public:
    ConnectionChecker() = delete;

    static ConnectionType GetConnectionType();
    static bool GetConnectionStatus();

    static void SetStatusProbeUrl(std::string url);
    static std::string StatusProbeUrl();
};

}  // namespace tolvy::Utils
