#pragma once
// tolvy::Utils::ConnectionType: how the device reaches a network, as tolvy::Utils::ConnectionChecker
// reports it from the platform's reachability.
namespace tolvy::Utils {

enum class ConnectionType { WIFI = 0, MOBILENET = 1, NOTREACHABLE = 2 };

}  // namespace tolvy::Utils
